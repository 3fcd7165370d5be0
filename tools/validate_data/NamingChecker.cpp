#include "tools/validate_data/NamingChecker.h"

#include <set>
#include <string>

#include "engine/core/Json.h"

#include "app/records/NamingConventionProperty.h"
#include "engine/scene/DataDocument.h"
#include "tools/validate_data/JsonShape.h"

namespace validate_data {

namespace {

// The keys that the app reads, from the records' own declaration.
const std::vector<KeySpec> kConventionKeys = KeysOf(engine::WriteData(NamingConventionProperty{}));
const std::vector<KeySpec> kItemKeys = KeysOf(engine::WriteData(NamingItem{}));

// Reads the convention's entries, reporting the faulty ones; returns the note names it covers.
std::set<std::string> CheckItems(const engine::Json& json, const std::vector<NamingItem>& items, const Location& where,
                                 Report& report) {
    std::set<std::string> covered;
    for (size_t i = 0; i < items.size(); ++i) {
        Location entry = where.Note(LabelOf(json[i], "name", i));
        if (!CheckShape(json[i], kItemKeys, entry, report)) continue;
        const NamingItem& item = items[i];
        if (item.name.empty()) {
            report.Error(entry, "name is empty");
            continue;
        }
        if (!covered.insert(item.name).second) report.Error(entry, "appears twice; only the first entry is shown");
        if (item.nameByConvention.empty()) report.Error(entry, "nameByConvention is empty");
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

void CheckNamingConventions(const engine::Json& document, const std::vector<InstrumentNotes>& instruments,
                            Report& report) {
    Location where("naming_conventions");
    if (!document.is_array()) {
        report.Error(where, "the document must be a JSON array");
        return;
    }
    if (document.empty()) report.Error(where, "holds no convention; a first start selects position 0");
    // The values as the app reads them; the shape checks below report what it would refuse.
    auto conventions =
        engine::ReadDataDocument<std::vector<NamingConventionProperty>>(document, "naming_conventions").value;
    std::set<std::string> names;
    for (size_t i = 0; i < document.size(); ++i) {
        Location entry = where.Instrument(LabelOf(document[i], "namingConvention", i));
        if (!CheckShape(document[i], kConventionKeys, entry, report)) continue;
        const NamingConventionProperty& convention = conventions[i];
        if (convention.name.empty()) {
            report.Error(entry, "namingConvention is empty");
            continue;
        }
        if (!names.insert(convention.name).second) report.Error(entry, "namingConvention appears twice");
        CheckCoverage(CheckItems(document[i]["notes"], convention.notes, entry, report), instruments, entry, report);
    }
}

}  // namespace validate_data
