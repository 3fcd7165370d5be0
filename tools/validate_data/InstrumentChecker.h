#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Json.h"

#include "app/records/Flute.h"
#include "tools/validate_data/FileIndex.h"
#include "tools/validate_data/FingeringCheck.h"
#include "tools/validate_data/HoleLayout.h"
#include "tools/validate_data/Report.h"

namespace validate_data {

// The folders that the chart's names must resolve in; a folder that was not given is not
// checked. Staff pictures are <staffNoteName>.svg, clips <audioClipName>.wav (any letter
// case), photos <photoName>.png.
struct MediaFolders {
    std::optional<FileIndex> staff;
    std::optional<FileIndex> sounds;
    std::optional<FileIndex> photos;
};

// The note identifiers of one instrument, in chart order.
struct InstrumentNotes {
    std::string instrument;
    std::vector<std::string> notes;
};

// Checks the instrument document: its shape, the app's requirements (at least three
// instruments, at least 13 notes each, at least one variant per note, decimal MIDI numbers,
// unique names) and the chart's own rules (chromatic order, names matching MIDI numbers,
// written-pitch staff notes, clip and photo names, well-formed and distinct fingerings).
class InstrumentChecker {
public:
    InstrumentChecker(const std::map<std::string, HoleLayout>& layouts, const MediaFolders& media, Report& report);

    void Check(const engine::Json& document);

    const std::vector<InstrumentNotes>& Instruments() const { return instruments; }
    int NoteCount() const { return noteCount; }
    int VariantCount() const { return variantCount; }

private:
    // What the notes of the instrument being checked share.
    struct Context {
        explicit Context(Location where) : where(std::move(where)) {}

        Location where;
        std::string fluteName;
        const HoleLayout* layout = nullptr;
        std::string timbre;
        std::optional<int> previousMidi;
        std::set<std::string> noteNames;
    };

    // Each takes the document's JSON (for its shape) and the record read from it (for its values).
    void CheckInstrument(const engine::Json& json, const Flute& flute, const Location& where);
    void CheckNote(const engine::Json& json, const Note& note, size_t index, Context& context);
    std::optional<int> CheckPitch(const Note& note, const Location& where, Context& context);
    void CheckStaffNote(const std::string& staffNoteName, std::optional<int> midi, const Location& where,
                        const Context& context);
    void CheckClip(const std::string& clip, const std::string& noteName, const Location& where, Context& context);
    void CheckVariants(const engine::Json& json, const Note& note, const Location& where, const Context& context);
    void CheckVariant(const engine::Json& json, const NoteVariants& variant, const std::string& photoName,
                      const Location& where, const Context& context, std::vector<std::optional<HoleSet>>& seen);

    const std::map<std::string, HoleLayout>& layouts;
    const MediaFolders& media;
    Report& report;
    std::vector<InstrumentNotes> instruments;
    std::map<std::string, std::string> photoOwners;  // photoName -> "instrument note variant"
    int noteCount = 0;
    int variantCount = 0;
};

}  // namespace validate_data
