// Mapping of the instrument and naming documents onto the data records through their one
// field declaration: exact keys, absent keys, ignored keys, string-typed MIDI numbers, values
// of the wrong type, key order on writing, round trips, and the names of the state dump.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "app/common/JsonWriter.h"
#include "app/records/Flute.h"
#include "app/records/NamingConventionProperty.h"
#include "engine/core/FileText.h"
#include "engine/scene/DataDocument.h"
#include "engine/scene/GameObject.h"

namespace {

using json = engine::Json;

// Reads a record (or a list of records) from its document; a problem fails the test.
template <class T>
T Read(const json& document) {
    auto result = engine::ReadData<T>(document, "doc");
    EXPECT_TRUE(result.Ok()) << result.Error();
    return result ? *result : T{};
}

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

Flute ReadFlute(const json& j) { return Read<Flute>(j); }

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

    Note noVariants = Read<Note>(json::parse(R"({"noteName": "D5", "midiNumber": "74"})"));
    EXPECT_TRUE(noVariants.noteVariants.empty());

    NamingConventionProperty noItems =
        Read<NamingConventionProperty>(json::parse(R"({"namingConvention": "German", "notes": null})"));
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
    auto property = Read<NamingConventionProperty>(convention);
    EXPECT_FALSE(property.SettingsButton());
    ASSERT_EQ(property.notes.size(), 1u);
    EXPECT_EQ(property.notes[0], (NamingItem{"C5", "C"}));
}

TEST(DataRecordsTest, ValuesOfTheWrongTypeAreRejectedWithTheirPlace) {
    // midiNumber is a string of decimal digits in the documents; a JSON number is malformed.
    struct Case {
        const char* label;
        const char* document;
        const char* problem;
    };
    const Case cases[] = {
        {"midiNumber as a number", R"([{"noteName": "C5", "midiNumber": 72}])",
         "doc: [0].midiNumber: expected a string"},
        {"noteVariants as a string", R"([{"noteName": "C5", "noteVariants": "0 1"}])",
         "doc: [0].noteVariants: expected a list"},
        {"variant as a string", R"([{"noteName": "C5", "noteVariants": ["0 1"]}])",
         "doc: [0].noteVariants[0]: expected an object"},
        {"variant as null", R"([{"noteName": "C5", "noteVariants": [null]}])",
         "doc: [0].noteVariants[0]: expected an object"},
        {"note as an array", R"([["C5"]])", "doc: [0]: expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto notes = engine::ReadData<std::vector<Note>>(json::parse(c.document), "doc");
        ASSERT_FALSE(notes.Ok());
        EXPECT_EQ(notes.Error(), c.problem);
    }
    // Every problem of a document is reported, each with its place.
    auto flutes = engine::ReadData<std::vector<Flute>>(
        json::parse(R"([{"fluteName": 1, "notesList": [{"noteName": "C5"}, {"staffNoteName": []}]}])"), "Json/f");
    ASSERT_FALSE(flutes.Ok());
    EXPECT_EQ(flutes.Error(),
              "Json/f: [0].fluteName: expected a string\nJson/f: [0].notesList[1].staffNoteName: expected a string");
}

TEST(DataRecordsTest, WritesEveryKeyInFieldOrderWithoutSettingsButton) {
    Flute flute = ReadFlute(json::parse(kInstrument));
    json out = engine::WriteData(flute);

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
    EXPECT_EQ(engine::WriteData(convention).dump(),
              R"({"namingConvention":"German","notes":[{"name":"B4","nameByConvention":"H"}]})");
    EXPECT_EQ(engine::WriteData(NamingConventionProperty{}).dump(), R"({"namingConvention":"","notes":[]})");
}

// The state dump names the fields by their own names, not by the documents' keys.
TEST(DataRecordsTest, TheDumpUsesTheFieldNames) {
    Flute flute = ReadFlute(json::parse(kInstrument));
    json dump = json::object();
    engine::WriteContext context;
    engine::JsonFieldWriter writer(dump, context);
    flute.Fields(writer);
    EXPECT_EQ(dump.dump(), json::parse(R"({"name": "SopranoBaroque", "fullName": "SopranoBaroqueFull", "notes": [
        {"name": "C5", "staffNoteName": "Staff_C4", "noteVariants": [
            {"photoName": "SopranoBaroque_C5_0", "holesIndexes": "0 1 2 3 4 5 6 7"},
            {"photoName": "SopranoBaroque_C5_1", "holesIndexes": "1 2 5h 0"}],
         "audioClipName": "Recorder_C5", "midiNumber": "72"}]})")
                               .dump());
}

TEST(DataRecordsTest, SavedConventionsReadBackUnchangedAndAsIndentedUtf8) {
    std::vector<NamingConventionProperty> conventions(2);
    conventions[0].name = "American";
    conventions[0].notes = {{"C#5", "C\u266f/D\u266d"}, {"D5", "D"}};
    conventions[1].name = "Cyrillic";
    conventions[1].notes = {{"G5", "\u0421\u043e\u043b\u044c"}};

    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("sorvane-conventions-" + std::to_string(::getpid()) + ".json");
    JsonWriter::SaveTo(conventions, file.string());
    auto text = engine::ReadWholeFile(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(text.Ok()) << text.Error();
    EXPECT_TRUE(text->starts_with("[\n    {\n        \"namingConvention\": \"American\",\n")) << *text;
    EXPECT_NE(text->find("\"nameByConvention\": \"C\u266f/D\u266d\""), std::string::npos);  // UTF-8, not \u escapes

    auto back = Read<std::vector<NamingConventionProperty>>(json::parse(*text));
    ASSERT_EQ(back.size(), conventions.size());
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].name, conventions[i].name);
        EXPECT_EQ(back[i].notes, conventions[i].notes);
        EXPECT_FALSE(back[i].SettingsButton());
    }
}

json ReadDocument(const std::string& path) {
    auto text = engine::ReadWholeFile(path);
    EXPECT_TRUE(text.Ok()) << text.Error();
    return text ? json::parse(*text) : json();
}

TEST(DataRecordsTest, PackagedDocumentsMapOntoTheRecords) {
    auto flutes = Read<std::vector<Flute>>(ReadDocument(std::string(SORVANE_ASSETS) + "/Json/flutes_settings.json"));
    std::vector<std::string> names;
    for (const Flute& f : flutes) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"AltoBaroque", "SopranoGerman", "SopranoBaroque", "TenorBaroque",
                                               "TinWhistleD"}));
    for (const Flute& f : flutes) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.fullName, f.name + "Full");
        EXPECT_GE(f.notes.size(), 13u);
    }

    auto conventions = Read<std::vector<NamingConventionProperty>>(
        ReadDocument(std::string(SORVANE_ASSETS) + "/Json/naming_conventions.json"));
    ASSERT_EQ(conventions.size(), 4u);
    EXPECT_EQ(conventions[0].name, "American");
    EXPECT_EQ(conventions[1].name, "European");
    EXPECT_EQ(conventions[2].name, "German");
}

// The shipped documents are written back exactly as they are committed: same keys, same
// order, same indentation.
TEST(DataRecordsTest, WritingTheShippedDocumentsGivesTheirText) {
    for (const char* name : {"flutes_settings", "naming_conventions"}) {
        SCOPED_TRACE(name);
        std::string path = std::string(SORVANE_ASSETS) + "/Json/" + name + ".json";
        json document = ReadDocument(path);
        json written = std::string(name) == "flutes_settings"
                           ? engine::WriteData(Read<std::vector<Flute>>(document))
                           : engine::WriteData(Read<std::vector<NamingConventionProperty>>(document));
        EXPECT_EQ(written, document);
    }
}

}  // namespace
