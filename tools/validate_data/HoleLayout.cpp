#include "tools/validate_data/HoleLayout.h"

#include "engine/core/Json.h"

#include "tools/validate_data/JsonShape.h"
#include "tools/validate_data/Report.h"

namespace validate_data {

namespace {

const Location kHoles("instrument_holes");

const std::vector<KeySpec> kLayoutKeys = {
    {"fluteName", JsonKind::String},       {"holeCount", JsonKind::Integer},
    {"halfHoles", JsonKind::IntegerArray}, {"doubleHoles", JsonKind::IntegerArray},
    {"thumbHole", JsonKind::Integer},      {"writtenTransposition", JsonKind::Integer},
};

// Reads a list of hole numbers, each of which must be a hole of the instrument.
bool ReadHoleSet(const engine::Json& list, const char* key, int holeCount, const Location& where, Report& report,
                 std::set<int>& out) {
    bool ok = true;
    for (const auto& value : list) {
        int hole = value.get<int>();
        if (hole < 0 || hole >= holeCount) {
            report.Error(where, std::string(key) + " names hole " + std::to_string(hole) + ", which does not exist");
            ok = false;
        } else if (!out.insert(hole).second) {
            report.Error(where, std::string(key) + " names hole " + std::to_string(hole) + " twice");
            ok = false;
        }
    }
    return ok;
}

bool ReadLayout(const engine::Json& entry, const Location& where, Report& report, HoleLayout& layout) {
    layout.holeCount = entry["holeCount"].get<int>();
    if (layout.holeCount <= 0) {
        report.Error(where, "holeCount must be positive");
        return false;
    }
    bool ok = ReadHoleSet(entry["halfHoles"], "halfHoles", layout.holeCount, where, report, layout.halfHoles);
    ok = ReadHoleSet(entry["doubleHoles"], "doubleHoles", layout.holeCount, where, report, layout.doubleHoles) && ok;
    layout.thumbHole = entry["thumbHole"].get<int>();
    if (layout.thumbHole < -1 || layout.thumbHole >= layout.holeCount) {
        report.Error(where, "thumbHole must be -1 or a hole of the instrument");
        ok = false;
    }
    layout.writtenTransposition = entry["writtenTransposition"].get<int>();
    if (layout.writtenTransposition % 12 != 0) {
        report.Error(where, "writtenTransposition must be a whole number of octaves");
        ok = false;
    }
    return ok;
}

}  // namespace

std::map<std::string, HoleLayout> ReadHoleLayouts(const engine::Json& document, Report& report) {
    std::map<std::string, HoleLayout> layouts;
    if (!document.is_array()) {
        report.Error(kHoles, "the document must be a JSON array");
        return layouts;
    }
    for (size_t i = 0; i < document.size(); ++i) {
        const engine::Json& entry = document[i];
        Location where = kHoles.Instrument(LabelOf(entry, "fluteName", i));
        if (!CheckShape(entry, kLayoutKeys, where, report)) continue;
        std::string name = entry["fluteName"].get<std::string>();
        HoleLayout layout;
        if (!ReadLayout(entry, where, report, layout)) continue;
        if (!layouts.emplace(name, layout).second) report.Error(where, "fluteName appears twice");
    }
    return layouts;
}

}  // namespace validate_data
