#include "tools/validate_data/InstrumentChecker.h"

#include <nlohmann/json.hpp>

#include "tools/validate_data/Fingering.h"
#include "tools/validate_data/JsonShape.h"
#include "tools/validate_data/Pitch.h"

namespace validate_data {

namespace {

// A first start selects the instrument at position 2 and, on every instrument, the note at
// position 12.
constexpr size_t kMinInstruments = 3;
constexpr size_t kMinNotes = 13;

const std::vector<KeySpec> kFluteKeys = {
    {"fluteName", JsonKind::String}, {"fullName", JsonKind::String}, {"notesList", JsonKind::Array}};
const std::vector<KeySpec> kNoteKeys = {{"noteName", JsonKind::String},
                                        {"staffNoteName", JsonKind::String},
                                        {"noteVariants", JsonKind::Array},
                                        {"audioClipName", JsonKind::String},
                                        {"midiNumber", JsonKind::String}};
const std::vector<KeySpec> kVariantKeys = {{"photoName", JsonKind::String}, {"holesIndexes", JsonKind::String}};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Describe(const Location& where) {
    std::string text = where.instrument + " " + where.note;
    if (where.variant >= 0) text += " variant " + std::to_string(where.variant);
    return text;
}

}  // namespace

InstrumentChecker::InstrumentChecker(const std::map<std::string, HoleLayout>& layouts, const MediaFolders& media,
                                     Report& report)
    : layouts(layouts), media(media), report(report) {}

void InstrumentChecker::Check(const nlohmann::json& document) {
    Location where("flutes_settings");
    if (!document.is_array()) {
        report.Error(where, "the document must be a JSON array");
        return;
    }
    if (document.size() < kMinInstruments) {
        report.Error(where, "holds " + std::to_string(document.size()) +
                                " instruments; a first start selects position 2, so at least 3 are needed");
    }
    std::set<std::string> names;
    for (size_t i = 0; i < document.size(); ++i) {
        const nlohmann::json& flute = document[i];
        Location entry = where.Instrument(LabelOf(flute, "fluteName", i));
        if (!CheckShape(flute, kFluteKeys, entry, report)) continue;
        std::string name = flute["fluteName"].get<std::string>();
        if (name.empty()) {
            report.Error(entry, "fluteName is empty");
            continue;
        }
        if (!names.insert(name).second) report.Error(entry, "fluteName appears twice");
        CheckInstrument(flute, entry);
    }
}

void InstrumentChecker::CheckInstrument(const nlohmann::json& flute, const Location& where) {
    Context context{where};
    context.fluteName = where.instrument;
    std::string fullName = flute["fullName"].get<std::string>();
    if (fullName != context.fluteName + "Full") {
        report.Error(where, "fullName " + Quoted(fullName) + " should be " + Quoted(context.fluteName + "Full"));
    }
    auto layout = layouts.find(context.fluteName);
    if (layout == layouts.end()) {
        report.Error(where, "has no entry in instrument_holes; hole numbers and staff notes are not checked");
    } else {
        context.layout = &layout->second;
    }
    const nlohmann::json& notes = flute["notesList"];
    if (notes.size() < kMinNotes) {
        report.Error(where, "has " + std::to_string(notes.size()) +
                                " notes; selecting it selects the note at position 12, so at least 13 are needed");
    }
    instruments.push_back({context.fluteName, {}});
    for (size_t i = 0; i < notes.size(); ++i) CheckNote(notes[i], i, context);
}

void InstrumentChecker::CheckNote(const nlohmann::json& note, size_t index, Context& context) {
    ++noteCount;
    Location where = context.where.Note(LabelOf(note, "noteName", index));
    bool wellShaped = CheckShape(note, kNoteKeys, where, report);
    // A named note counts for the naming check even when other keys are wrong.
    if (note.is_object() && note.contains("noteName") && note["noteName"].is_string()) {
        std::string name = note["noteName"].get<std::string>();
        if (!context.noteNames.insert(name).second) report.Error(where, "noteName appears twice in the instrument");
        instruments.back().notes.push_back(name);
    }
    if (!wellShaped) return;
    std::string name = note["noteName"].get<std::string>();

    std::optional<int> midi = CheckPitch(note, where, context);
    CheckStaffNote(note["staffNoteName"].get<std::string>(), midi, where, context);
    CheckClip(note["audioClipName"].get<std::string>(), name, where, context);
    CheckVariants(note["noteVariants"], name, where, context);
}

// Returns the note's MIDI number when its name and midiNumber agree.
std::optional<int> InstrumentChecker::CheckPitch(const nlohmann::json& note, const Location& where, Context& context) {
    std::string name = note["noteName"].get<std::string>();
    std::string midiText = note["midiNumber"].get<std::string>();
    std::optional<int> fromName = MidiOfNoteName(name);
    std::optional<int> midi = ParseDecimal(midiText);
    if (!fromName) report.Error(where, "noteName is not a pitch such as C5 or C#5 (sharps only, C4 = MIDI 60)");
    if (!midi) {
        report.Error(where, "midiNumber " + Quoted(midiText) + " is not a decimal integer");
    } else if (fromName && *midi != *fromName) {
        report.Error(where,
                     "midiNumber " + midiText + " does not match the note name (" + std::to_string(*fromName) + ")");
    }
    if (midi && context.previousMidi && *midi != *context.previousMidi + 1) {
        report.Error(where, "midiNumber " + midiText + " does not follow the previous note's " +
                                std::to_string(*context.previousMidi) + " by one semitone");
    }
    context.previousMidi = midi;
    return midi && fromName && *midi == *fromName ? midi : std::nullopt;
}

void InstrumentChecker::CheckStaffNote(const std::string& staffNoteName, std::optional<int> midi, const Location& where,
                                       const Context& context) {
    if (midi && context.layout) {
        int written = *midi + context.layout->writtenTransposition;
        std::string expected = written >= 0 && written <= 127 ? "Staff_" + NoteNameOfMidi(written) : "";
        if (staffNoteName != expected) {
            report.Error(where, "staffNoteName " + Quoted(staffNoteName) + " should be " + Quoted(expected) +
                                    " (the written pitch)");
        }
    }
    if (media.staff && !media.staff->Has(staffNoteName + ".svg")) {
        report.Error(where, "staff picture " + Quoted(staffNoteName + ".svg") + " not found");
    }
}

void InstrumentChecker::CheckClip(const std::string& clip, const std::string& noteName, const Location& where,
                                  Context& context) {
    std::string suffix = "_" + noteName;
    if (clip.size() <= suffix.size() || !clip.ends_with(suffix)) {
        report.Error(where, "audioClipName " + Quoted(clip) + " should be the timbre, \"_\" and " + noteName);
    } else {
        std::string timbre = clip.substr(0, clip.size() - suffix.size());
        if (context.timbre.empty()) context.timbre = timbre;
        if (timbre != context.timbre) {
            report.Error(where, "audioClipName " + Quoted(clip) + " uses the timbre " + Quoted(timbre) +
                                    ", the instrument's first note " + Quoted(context.timbre));
        }
    }
    if (media.sounds && !media.sounds->HasIgnoringCase(clip + ".wav")) {
        report.Error(where, "sound " + Quoted(clip + ".wav") + " not found");
    }
}

void InstrumentChecker::CheckVariants(const nlohmann::json& variants, const std::string& noteName,
                                      const Location& where, const Context& context) {
    if (variants.empty()) {
        report.Error(where, "has no fingering (noteVariants is empty)");
        return;
    }
    std::vector<std::optional<HoleSet>> seen;
    for (size_t i = 0; i < variants.size(); ++i) {
        ++variantCount;
        std::string photoName = context.fluteName + "_" + noteName + "_" + std::to_string(i);
        CheckVariant(variants[i], photoName, where.Variant(static_cast<int>(i)), context, seen);
    }
}

// `seen` holds the fingerings of the note's earlier variants.
void InstrumentChecker::CheckVariant(const nlohmann::json& variant, const std::string& photoName, const Location& where,
                                     const Context& context, std::vector<std::optional<HoleSet>>& seen) {
    if (!CheckShape(variant, kVariantKeys, where, report)) {
        seen.push_back(std::nullopt);
        return;
    }
    std::string photo = variant["photoName"].get<std::string>();
    if (photo != photoName) report.Error(where, "photoName " + Quoted(photo) + " should be " + Quoted(photoName));
    auto [owner, fresh] = photoOwners.emplace(photo, Describe(where));
    if (!fresh) report.Error(where, "photoName " + Quoted(photo) + " is already used by " + owner->second);
    if (media.photos && !media.photos->Has(photo + ".png")) {
        report.Error(where, "photo " + Quoted(photo + ".png") + " not found");
    }

    std::string holes = variant["holesIndexes"].get<std::string>();
    Fingering fingering = ParseFingering(holes, context.layout);
    for (const std::string& problem : fingering.problems) {
        report.Error(where, "holesIndexes " + Quoted(holes) + " " + problem);
    }
    for (size_t earlier = 0; earlier < seen.size(); ++earlier) {
        if (seen[earlier] == fingering.holes) {
            report.Error(where, "holesIndexes " + Quoted(holes) + " is the same fingering as variant " +
                                    std::to_string(earlier));
            break;
        }
    }
    seen.push_back(std::move(fingering.holes));
}

}  // namespace validate_data
