// Mapping of the instrument and naming documents onto the data records: exact keys, absent
// keys, ignored keys, string-typed MIDI numbers, key order on writing and round trips.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/main_scene/Flute.h"
#include "app/main_scene/NamingConventionProperty.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

const char* kInstrument = R"({
    "fluteName": "SopranoBaroque",
    "fullName": "SopranoBaroqueFull",
    "notesList": [
        {
            "noteName": "C5",
            "staffNoteName": "Staff_C4",
            "noteVariants": [
                {"photoName": "SopranoBaroque_C5_0", "holesIndexes": "0 1 2 3 4 5 6 7"},
                {"photoName": "SopranoBaroque_C5_1", "holesIndexes": "1 2 5h 0"}
            ],
            "audioClipName": "Recorder_C5",
            "midiNumber": "72"
        }
    ]
})";

Flute ReadFlute(const json& j) { return j.get<Flute>(); }

TEST(DataRecordsTest, ReadsEveryFieldOfAnInstrumentByItsKey) {
    Flute flute = ReadFlute(json::parse(kInstrument));
    EXPECT_EQ(flute.name, "SopranoBaroque");
    EXPECT_EQ(flute.fullName, "SopranoBaroqueFull");
    ASSERT_EQ(flute.notes.size(), 1u);
    const Note& note = flute.notes[0];
    EXPECT_EQ(note.name, "C5");
    EXPECT_EQ(note.staffNoteName, "Staff_C4");
    EXPECT_EQ(note.audioClipName, "Recorder_C5");
    EXPECT_EQ(note.midiNumber, "72");
    ASSERT_EQ(note.noteVariants.size(), 2u);
    EXPECT_EQ(note.noteVariants[1], (NoteVariants{"SopranoBaroque_C5_1", "1 2 5h 0"}));
}

// Each case edits the instrument document above and says which field must come out empty.
struct KeyCase {
    const char* label;
    const char* path;      // JSON pointer of the key to remove or rename
    const char* renameTo;  // null: remove the key
    std::string Flute::*fluteField;
    std::string Note::*noteField;
};

json ApplyCase(const KeyCase& c) {
    json doc = json::parse(kInstrument);
    json::json_pointer ptr(c.path);
    json value = doc.at(ptr);
    json& parent = doc.at(ptr.parent_pointer());
    parent.erase(ptr.back());
    if (c.renameTo) parent[c.renameTo] = value;
    return doc;
}

TEST(DataRecordsTest, AbsentOrDifferentlyNamedKeysLeaveTheirFieldEmpty) {
    const std::vector<KeyCase> cases = {
        {"name instead of fluteName", "/fluteName", "name", &Flute::name, nullptr},
        {"fullName missing", "/fullName", nullptr, &Flute::fullName, nullptr},
        {"staffNoteName missing", "/notesList/0/staffNoteName", nullptr, nullptr, &Note::staffNoteName},
        {"name instead of noteName", "/notesList/0/noteName", "name", nullptr, &Note::name},
        {"midi instead of midiNumber", "/notesList/0/midiNumber", "midi", nullptr, &Note::midiNumber},
        {"audioClipName missing", "/notesList/0/audioClipName", nullptr, nullptr, &Note::audioClipName},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.label);
        Flute flute = ReadFlute(ApplyCase(c));
        Flute reference = ReadFlute(json::parse(kInstrument));
        if (c.fluteField) {
            EXPECT_EQ(flute.*c.fluteField, "");
            reference.*c.fluteField = "";
        } else {
            EXPECT_EQ(flute.notes.at(0).*c.noteField, "");
            reference.notes.at(0).*c.noteField = "";
        }
        // Nothing but the named field changed.
        EXPECT_EQ(flute.name, reference.name);
        EXPECT_EQ(flute.fullName, reference.fullName);
        EXPECT_EQ(flute.notes, reference.notes);
    }
}

TEST(DataRecordsTest, MissingListsAndNullValuesReadAsEmpty) {
    Flute noNotes = ReadFlute(json::parse(R"({"fluteName": "X", "fullName": null})"));
    EXPECT_EQ(noNotes.name, "X");
    EXPECT_EQ(noNotes.fullName, "");
    EXPECT_TRUE(noNotes.notes.empty());

    Note noVariants = json::parse(R"({"noteName": "D5", "midiNumber": "74"})").get<Note>();
    EXPECT_TRUE(noVariants.noteVariants.empty());

    NamingConventionProperty noItems = json::parse(R"({"namingConvention": "German"})").get<NamingConventionProperty>();
    EXPECT_EQ(noItems.name, "German");
    EXPECT_TRUE(noItems.notes.empty());
}

TEST(DataRecordsTest, SettingsButtonAndUnknownKeysAreIgnored) {
    json doc = json::parse(kInstrument);
    doc["settingsButton"] = {{"name", "Entry"}, {"instanceID", 12}};
    doc["colour"] = "brown";
    doc["notesList"][0]["fingering"] = "0 1 2";
    doc["notesList"][0]["noteVariants"][0]["comment"] = 3;

    Flute flute = ReadFlute(doc);
    EXPECT_FALSE(flute.SettingsButton());
    Flute plain = ReadFlute(json::parse(kInstrument));
    EXPECT_EQ(flute.name, plain.name);
    EXPECT_EQ(flute.notes, plain.notes);

    json convention = {{"namingConvention", "American"},
                       {"settingsButton", "Entry"},
                       {"notes", {{{"name", "C5"}, {"nameByConvention", "C"}, {"octave", "5"}}}}};
    auto property = convention.get<NamingConventionProperty>();
    EXPECT_FALSE(property.SettingsButton());
    ASSERT_EQ(property.notes.size(), 1u);
    EXPECT_EQ(property.notes[0], (NamingItem{"C5", "C"}));
}

TEST(DataRecordsTest, ValuesOfTheWrongTypeAreRejected) {
    // midiNumber is a string of decimal digits in the documents; a JSON number is malformed.
    const std::vector<std::pair<const char*, json>> cases = {
        {"midiNumber as a number", json::parse(R"({"noteName": "C5", "midiNumber": 72})")},
        {"noteVariants as a string", json::parse(R"({"noteName": "C5", "noteVariants": "0 1"})")},
        {"variant as a string", json::parse(R"({"noteName": "C5", "noteVariants": ["0 1"]})")},
        {"note as an array", json::parse(R"([["C5"]])")},
    };
    for (const auto& [label, doc] : cases) {
        SCOPED_TRACE(label);
        EXPECT_THROW(doc.is_array() ? (void)doc.get<std::vector<Note>>() : (void)doc.get<Note>(), json::type_error);
    }
}

TEST(DataRecordsTest, WritesEveryKeyInFieldOrderWithoutSettingsButton) {
    Flute flute = ReadFlute(json::parse(kInstrument));
    ordered_json out = flute;

    std::vector<std::string> keys;
    for (auto& [key, value] : out.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"fluteName", "fullName", "notesList"}));

    std::vector<std::string> noteKeys;
    for (auto& [key, value] : out["notesList"][0].items()) noteKeys.push_back(key);
    EXPECT_EQ(noteKeys,
              (std::vector<std::string>{"noteName", "staffNoteName", "noteVariants", "audioClipName", "midiNumber"}));
    EXPECT_TRUE(out["notesList"][0]["midiNumber"].is_string());
    EXPECT_EQ(out["notesList"][0]["noteVariants"][0].begin().key(), "photoName");

    NamingConventionProperty convention;
    convention.name = "German";
    convention.notes = {{"B4", "H"}};
    ordered_json written = convention;
    EXPECT_EQ(written.dump(), R"({"namingConvention":"German","notes":[{"name":"B4","nameByConvention":"H"}]})");
}

TEST(DataRecordsTest, ConventionsReadBackFromTheirIndentedTextUnchanged) {
    std::vector<NamingConventionProperty> conventions(2);
    conventions[0].name = "American";
    conventions[0].notes = {{"C#5", "C\u266f/D\u266d"}, {"D5", "D"}};
    conventions[1].name = "Cyrillic";
    conventions[1].notes = {{"G5", "\u0421\u043e\u043b\u044c"}};

    std::string text = ordered_json(conventions).dump(4);
    auto back = json::parse(text).get<std::vector<NamingConventionProperty>>();
    ASSERT_EQ(back.size(), conventions.size());
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].name, conventions[i].name);
        EXPECT_EQ(back[i].notes, conventions[i].notes);
        EXPECT_FALSE(back[i].SettingsButton());
    }
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

TEST(DataRecordsTest, PackagedDocumentsMapOntoTheRecords) {
    auto flutes =
        json::parse(ReadText(std::string(SORVANE_ASSETS) + "/Json/flutes_settings.json")).get<std::vector<Flute>>();
    std::vector<std::string> names;
    for (const Flute& f : flutes) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"AltoBaroque", "SopranoGerman", "SopranoBaroque", "TenorBaroque",
                                               "TinWhistleD"}));
    for (const Flute& f : flutes) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.fullName, f.name + "Full");
        EXPECT_GE(f.notes.size(), 13u);
    }

    auto conventions = json::parse(ReadText(std::string(SORVANE_ASSETS) + "/Json/naming_conventions.json"))
                           .get<std::vector<NamingConventionProperty>>();
    ASSERT_EQ(conventions.size(), 4u);
    EXPECT_EQ(conventions[0].name, "American");
    EXPECT_EQ(conventions[1].name, "European");
    EXPECT_EQ(conventions[2].name, "German");
}

}  // namespace
