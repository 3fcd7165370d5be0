#include "tools/validate_data/SourceChecker.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Json.h"

#include "tools/validate_data/FingeringCheck.h"
#include "tools/validate_data/JsonShape.h"
#include "tools/validate_data/Report.h"

namespace validate_data {

namespace {

const std::vector<KeySpec> kDocumentKeys = {{"sources", JsonKind::Array}, {"instruments", JsonKind::Array}};
const std::vector<KeySpec> kSourceKeys = {
    {"id", JsonKind::String}, {"title", JsonKind::String}, {"address", JsonKind::String}};
const std::vector<KeySpec> kInstrumentKeys = {{"fluteName", JsonKind::String},
                                              {"chart", JsonKind::String},
                                              {"notes", JsonKind::Array},
                                              {"unconfirmed", JsonKind::Array}};
const std::vector<KeySpec> kNoteKeys = {
    {"noteName", JsonKind::String}, {"fingerings", JsonKind::Array}, {"decision", JsonKind::String}};
const std::vector<KeySpec> kFingeringKeys = {{"holesIndexes", JsonKind::String}, {"sources", JsonKind::Array}};
const std::vector<KeySpec> kUnconfirmedKeys = {
    {"noteName", JsonKind::String}, {"holesIndexes", JsonKind::String}, {"reason", JsonKind::String}};

constexpr const char* kDocument = "fingering_sources";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// One fingering as the document records it.
struct DocumentedFingering {
    HoleSet holes;
    std::string text;
    std::string unconfirmedReason;  // empty for a fingering with sources
    bool inChart = false;
};

struct DocumentedNote {
    std::vector<DocumentedFingering> fingerings;
    bool inChart = false;
};

struct DocumentedInstrument {
    std::map<std::string, DocumentedNote> notes;
    bool inChart = false;
};

class SourceChecker {
public:
    explicit SourceChecker(Report& report) : report(report) {}

    void Read(const engine::Json& document);
    void CheckChart(const engine::Json& flutes);
    void WarnAboutEntriesNotInChart() const;

private:
    void ReadSources(const engine::Json& sources);
    void ReadInstrument(const engine::Json& instrument, size_t index);
    void ReadNote(const engine::Json& note, size_t index, const Location& where, DocumentedInstrument& instrument);
    void ReadSourcedFingering(const engine::Json& fingering, const Location& where, DocumentedNote& note);
    void ReadUnconfirmed(const engine::Json& entry, size_t index, const Location& where,
                         DocumentedInstrument& instrument);
    std::optional<HoleSet> ReadHoles(const std::string& text, const Location& where);
    void Add(DocumentedFingering fingering, const Location& where, DocumentedNote& note);
    void CheckVariant(const std::string& text, const Location& where, DocumentedNote* note);

    Report& report;
    std::set<std::string> sourceIds;
    std::map<std::string, DocumentedInstrument> instruments;
};

void SourceChecker::Read(const engine::Json& document) {
    if (!CheckShape(document, kDocumentKeys, Location(kDocument), report)) return;
    ReadSources(document["sources"]);
    const engine::Json& list = document["instruments"];
    for (size_t i = 0; i < list.size(); ++i) ReadInstrument(list[i], i);
}

void SourceChecker::ReadSources(const engine::Json& sources) {
    for (size_t i = 0; i < sources.size(); ++i) {
        Location where = Location(kDocument).Instrument("source " + LabelOf(sources[i], "id", i));
        if (!CheckShape(sources[i], kSourceKeys, where, report)) continue;
        std::string id = sources[i]["id"].get<std::string>();
        std::string address = sources[i]["address"].get<std::string>();
        if (id.empty()) report.Error(where, "id is empty");
        if (!id.empty() && !sourceIds.insert(id).second) report.Error(where, "id appears twice");
        if (sources[i]["title"].get<std::string>().empty()) report.Error(where, "title is empty");
        if (!address.starts_with("https://") && !address.starts_with("http://")) {
            report.Error(where, "address " + Quoted(address) + " is not a web address");
        }
    }
}

void SourceChecker::ReadInstrument(const engine::Json& instrument, size_t index) {
    Location where = Location(kDocument).Instrument(LabelOf(instrument, "fluteName", index));
    if (!CheckShape(instrument, kInstrumentKeys, where, report)) return;
    std::string name = instrument["fluteName"].get<std::string>();
    if (instruments.contains(name)) {
        report.Error(where, "fluteName appears twice");
        return;
    }
    DocumentedInstrument& documented = instruments[name];
    const engine::Json& notes = instrument["notes"];
    for (size_t i = 0; i < notes.size(); ++i) ReadNote(notes[i], i, where, documented);
    const engine::Json& unconfirmed = instrument["unconfirmed"];
    for (size_t i = 0; i < unconfirmed.size(); ++i) ReadUnconfirmed(unconfirmed[i], i, where, documented);
}

void SourceChecker::ReadNote(const engine::Json& note, size_t index, const Location& instrumentWhere,
                             DocumentedInstrument& instrument) {
    Location where = instrumentWhere.Note(LabelOf(note, "noteName", index));
    if (!CheckShape(note, kNoteKeys, where, report)) return;
    std::string name = note["noteName"].get<std::string>();
    if (instrument.notes.contains(name)) {
        report.Error(where, "noteName appears twice in the instrument");
        return;
    }
    DocumentedNote& documented = instrument.notes[name];
    for (const engine::Json& fingering : note["fingerings"]) ReadSourcedFingering(fingering, where, documented);
}

void SourceChecker::ReadSourcedFingering(const engine::Json& fingering, const Location& where, DocumentedNote& note) {
    if (!CheckShape(fingering, kFingeringKeys, where, report)) return;
    std::string text = fingering["holesIndexes"].get<std::string>();
    std::optional<HoleSet> holes = ReadHoles(text, where);
    if (!holes) return;
    const engine::Json& sources = fingering["sources"];
    if (sources.empty()) report.Error(where, "holesIndexes " + Quoted(text) + " names no source");
    for (const engine::Json& source : sources) {
        if (!source.is_string()) {
            report.Error(where, "holesIndexes " + Quoted(text) + ": sources must hold source ids (strings)");
        } else if (!sourceIds.contains(source.get<std::string>())) {
            report.Error(where, "holesIndexes " + Quoted(text) + " names the unknown source " +
                                    Quoted(source.get<std::string>()));
        }
    }
    Add({*holes, text, "", false}, where, note);
}

void SourceChecker::ReadUnconfirmed(const engine::Json& entry, size_t index, const Location& instrumentWhere,
                                    DocumentedInstrument& instrument) {
    Location where = instrumentWhere.Note(LabelOf(entry, "noteName", index));
    if (!CheckShape(entry, kUnconfirmedKeys, where, report)) return;
    std::string text = entry["holesIndexes"].get<std::string>();
    std::string reason = entry["reason"].get<std::string>();
    std::optional<HoleSet> holes = ReadHoles(text, where);
    if (!holes) return;
    if (reason.empty()) {
        report.Error(where, "holesIndexes " + Quoted(text) + " is kept without a source, but the reason is empty");
        return;
    }
    Add({*holes, text, reason, false}, where, instrument.notes[entry["noteName"].get<std::string>()]);
}

std::optional<HoleSet> SourceChecker::ReadHoles(const std::string& text, const Location& where) {
    FingeringCheck fingering = CheckFingering(text, nullptr);
    for (const std::string& problem : fingering.problems) {
        report.Error(where, "holesIndexes " + Quoted(text) + " " + problem);
    }
    if (!fingering.problems.empty()) return std::nullopt;
    return fingering.holes;
}

void SourceChecker::Add(DocumentedFingering fingering, const Location& where, DocumentedNote& note) {
    for (const DocumentedFingering& earlier : note.fingerings) {
        if (earlier.holes == fingering.holes) {
            report.Error(
                where, "holesIndexes " + Quoted(fingering.text) + " is listed twice (as " + Quoted(earlier.text) + ")");
            return;
        }
    }
    note.fingerings.push_back(std::move(fingering));
}

// Walks the chart as far as it is well formed; the instrument check reports the rest.
void SourceChecker::CheckChart(const engine::Json& flutes) {
    if (!flutes.is_array()) return;
    for (const engine::Json& flute : flutes) {
        if (!flute.is_object() || !flute.contains("fluteName") || !flute["fluteName"].is_string()) continue;
        if (!flute.contains("notesList") || !flute["notesList"].is_array()) continue;
        std::string name = flute["fluteName"].get<std::string>();
        auto instrument = instruments.find(name);
        if (instrument != instruments.end()) instrument->second.inChart = true;
        for (const engine::Json& note : flute["notesList"]) {
            if (!note.is_object() || !note.contains("noteName") || !note["noteName"].is_string()) continue;
            if (!note.contains("noteVariants") || !note["noteVariants"].is_array()) continue;
            std::string noteName = note["noteName"].get<std::string>();
            DocumentedNote* documented = nullptr;
            if (instrument != instruments.end()) {
                auto found = instrument->second.notes.find(noteName);
                if (found != instrument->second.notes.end()) documented = &found->second;
            }
            if (documented) documented->inChart = true;
            const engine::Json& variants = note["noteVariants"];
            for (size_t i = 0; i < variants.size(); ++i) {
                const engine::Json& variant = variants[i];
                if (!variant.is_object() || !variant.contains("holesIndexes") || !variant["holesIndexes"].is_string())
                    continue;
                Location where =
                    Location("flutes_settings").Instrument(name).Note(noteName).Variant(static_cast<int>(i));
                CheckVariant(variant["holesIndexes"].get<std::string>(), where, documented);
            }
        }
    }
}

void SourceChecker::CheckVariant(const std::string& text, const Location& where, DocumentedNote* note) {
    FingeringCheck fingering = CheckFingering(text, nullptr);
    if (!fingering.problems.empty()) return;
    if (note) {
        for (DocumentedFingering& documented : note->fingerings) {
            if (documented.holes != fingering.holes) continue;
            documented.inChart = true;
            if (!documented.unconfirmedReason.empty()) {
                report.Warning(where, "holesIndexes " + Quoted(text) +
                                          " is kept without a published source: " + documented.unconfirmedReason);
            }
            return;
        }
    }
    report.Error(where, "holesIndexes " + Quoted(text) + " has no recorded source in " + kDocument);
}

void SourceChecker::WarnAboutEntriesNotInChart() const {
    for (const auto& [name, instrument] : instruments) {
        Location where = Location(kDocument).Instrument(name);
        if (!instrument.inChart) {
            report.Warning(where, "describes no instrument of the chart");
            continue;
        }
        for (const auto& [noteName, note] : instrument.notes) {
            if (!note.inChart) {
                report.Warning(where.Note(noteName), "names a note that the instrument does not have");
                continue;
            }
            for (const DocumentedFingering& fingering : note.fingerings) {
                if (!fingering.inChart) {
                    report.Warning(where.Note(noteName),
                                   "holesIndexes " + Quoted(fingering.text) + " is not a fingering of the chart");
                }
            }
        }
    }
}

}  // namespace

void CheckFingeringSources(const engine::Json& document, const engine::Json* flutes, Report& report) {
    SourceChecker checker(report);
    checker.Read(document);
    if (!flutes) return;
    checker.CheckChart(*flutes);
    checker.WarnAboutEntriesNotInChart();
}

}  // namespace validate_data
