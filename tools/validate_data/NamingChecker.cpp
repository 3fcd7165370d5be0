#include "tools/validate_data/NamingChecker.h"

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/validate_data/JsonShape.h"

namespace validate_data {

namespace {

const std::vector<KeySpec> kConventionKeys = {{"namingConvention", JsonKind::String}, {"notes", JsonKind::Array}};
const std::vector<KeySpec> kItemKeys = {{"name", JsonKind::String}, {"nameByConvention", JsonKind::String}};

// Reads the convention's entries, reporting the faulty ones; returns the note names it covers.
std::set<std::string> CheckItems(const nlohmann::json& items, const Location& where, Report& report) {
    std::set<std::string> covered;
    for (size_t i = 0; i < items.size(); ++i) {
        Location entry = where.Note(LabelOf(items[i], "name", i));
        if (!CheckShape(items[i], kItemKeys, entry, report)) continue;
        std::string name = items[i]["name"].get<std::string>();
        if (name.empty()) {
            report.Error(entry, "name is empty");
            continue;
        }
        if (!covered.insert(name).second) report.Error(entry, "appears twice; only the first entry is shown");
        if (items[i]["nameByConvention"].get<std::string>().empty()) report.Error(entry, "nameByConvention is empty");
    }
    return covered;
}

void CheckCoverage(const std::set<std::string>& covered, const std::vector<InstrumentNotes>& instruments,
                   const Location& where, Report& report) {
    std::set<std::string> used;
    for (const InstrumentNotes& instrument : instruments) {
        for (const std::string& note : instrument.notes) {
            used.insert(note);
            if (!covered.contains(note)) {
                report.Error(where.Note(note), "has no name for this note of " + instrument.instrument);
            }
        }
    }
    for (const std::string& name : covered) {
        if (!used.contains(name)) report.Warning(where.Note(name), "names a note that no instrument has");
    }
}

}  // namespace

void CheckNamingConventions(const nlohmann::json& document, const std::vector<InstrumentNotes>& instruments,
                            Report& report) {
    Location where("naming_conventions");
    if (!document.is_array()) {
        report.Error(where, "the document must be a JSON array");
        return;
    }
    if (document.empty()) report.Error(where, "holds no convention; a first start selects position 0");
    std::set<std::string> names;
    for (size_t i = 0; i < document.size(); ++i) {
        Location entry = where.Instrument(LabelOf(document[i], "namingConvention", i));
        if (!CheckShape(document[i], kConventionKeys, entry, report)) continue;
        std::string name = document[i]["namingConvention"].get<std::string>();
        if (name.empty()) {
            report.Error(entry, "namingConvention is empty");
            continue;
        }
        if (!names.insert(name).second) report.Error(entry, "namingConvention appears twice");
        CheckCoverage(CheckItems(document[i]["notes"], entry, report), instruments, entry, report);
    }
}

}  // namespace validate_data
