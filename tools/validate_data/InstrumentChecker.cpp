#include "tools/validate_data/InstrumentChecker.h"

#include "engine/core/Json.h"

#include "engine/scene/DataDocument.h"
#include "tools/validate_data/FingeringCheck.h"
#include "tools/validate_data/JsonShape.h"
#include "tools/validate_data/Pitch.h"

namespace validate_data {

namespace {

// A first start selects the instrument at position 2 and, on every instrument, the note at
// position 12.
constexpr size_t kMinInstruments = 3;
constexpr size_t kMinNotes = 13;

// The keys that the app reads, from the records' own declaration.
const std::vector<KeySpec> kFluteKeys = KeysOf(engine::WriteData(Flute{}));
const std::vector<KeySpec> kNoteKeys = KeysOf(engine::WriteData(Note{}));
const std::vector<KeySpec> kVariantKeys = KeysOf(engine::WriteData(NoteVariants{}));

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

void InstrumentChecker::Check(const engine::Json& document) {
    Location where("flutes_settings");
    if (!document.is_array()) {
        report.Error(where, "the document must be a JSON array");
        return;
    }
    if (document.size() < kMinInstruments) {
        report.Error(where, "holds " + std::to_string(document.size()) +
                                " instruments; a first start selects position 2, so at least 3 are needed");
    }
    // The values as the app reads them; the shape checks below report what it would refuse.
    std::vector<Flute> flutes = engine::ReadDataDocument<std::vector<Flute>>(document, "flutes_settings").value;
    std::set<std::string> names;
    for (size_t i = 0; i < document.size(); ++i) {
        Location entry = where.Instrument(LabelOf(document[i], "fluteName", i));
        if (!CheckShape(document[i], kFluteKeys, entry, report)) continue;
        const Flute& flute = flutes[i];
        if (flute.name.empty()) {
            report.Error(entry, "fluteName is empty");
            continue;
        }
        if (!names.insert(flute.name).second) report.Error(entry, "fluteName appears twice");
        CheckInstrument(document[i], flute, entry);
    }
}

void InstrumentChecker::CheckInstrument(const engine::Json& json, const Flute& flute, const Location& where) {
    Context context{where};
    context.fluteName = where.instrument;
    const std::string& fullName = flute.fullName;
    if (fullName != context.fluteName + "Full") {
        report.Error(where, "fullName " + Quoted(fullName) + " should be " + Quoted(context.fluteName + "Full"));
    }
    auto layout = layouts.find(context.fluteName);
    if (layout == layouts.end()) {
        report.Error(where, "has no entry in instrument_holes; hole numbers and staff notes are not checked");
    } else {
        context.layout = &layout->second;
    }
    if (flute.notes.size() < kMinNotes) {
        report.Error(where, "has " + std::to_string(flute.notes.size()) +
                                " notes; selecting it selects the note at position 12, so at least 13 are needed");
    }
    instruments.push_back({context.fluteName, {}});
    for (size_t i = 0; i < flute.notes.size(); ++i) CheckNote(json["notesList"][i], flute.notes[i], i, context);
}

void InstrumentChecker::CheckNote(const engine::Json& json, const Note& note, size_t index, Context& context) {
    ++noteCount;
    Location where = context.where.Note(LabelOf(json, "noteName", index));
    bool wellShaped = CheckShape(json, kNoteKeys, where, report);
    // A named note counts for the naming check even when other keys are wrong.
    if (json.is_object() && json.contains("noteName") && json["noteName"].is_string()) {
        if (!context.noteNames.insert(note.name).second)
            report.Error(where, "noteName appears twice in the instrument");
        instruments.back().notes.push_back(note.name);
    }
    if (!wellShaped) return;

    std::optional<int> midi = CheckPitch(note, where, context);
    CheckStaffNote(note.staffNoteName, midi, where, context);
    CheckClip(note.audioClipName, note.name, where, context);
    CheckVariants(json["noteVariants"], note, where, context);
}

// Returns the note's MIDI number when its name and midiNumber agree.
std::optional<int> InstrumentChecker::CheckPitch(const Note& note, const Location& where, Context& context) {
    const std::string& name = note.name;
    const std::string& midiText = note.midiNumber;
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

void InstrumentChecker::CheckVariants(const engine::Json& json, const Note& note, const Location& where,
                                      const Context& context) {
    if (note.noteVariants.empty()) {
        report.Error(where, "has no fingering (noteVariants is empty)");
        return;
    }
    std::vector<std::optional<HoleSet>> seen;
    for (size_t i = 0; i < note.noteVariants.size(); ++i) {
        ++variantCount;
        std::string photoName = context.fluteName + "_" + note.name + "_" + std::to_string(i);
        CheckVariant(json[i], note.noteVariants[i], photoName, where.Variant(static_cast<int>(i)), context, seen);
    }
}

// `seen` holds the fingerings of the note's earlier variants.
void InstrumentChecker::CheckVariant(const engine::Json& json, const NoteVariants& variant,
                                     const std::string& photoName, const Location& where, const Context& context,
                                     std::vector<std::optional<HoleSet>>& seen) {
    if (!CheckShape(json, kVariantKeys, where, report)) {
        seen.push_back(std::nullopt);
        return;
    }
    const std::string& photo = variant.photoName;
    if (photo != photoName) report.Error(where, "photoName " + Quoted(photo) + " should be " + Quoted(photoName));
    auto [owner, fresh] = photoOwners.emplace(photo, Describe(where));
    if (!fresh) report.Error(where, "photoName " + Quoted(photo) + " is already used by " + owner->second);
    if (media.photos && !media.photos->Has(photo + ".png")) {
        report.Error(where, "photo " + Quoted(photo + ".png") + " not found");
    }

    const std::string& holes = variant.holesIndexes;
    FingeringCheck fingering = CheckFingering(holes, context.layout);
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
