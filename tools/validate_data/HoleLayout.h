#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/core/Json.h"

namespace validate_data {

class Report;

// The holes of one instrument as described by Json/instrument_holes.json, plus the interval
// from sounding to written pitch used for its staff notes (0 or -12 semitones).
struct HoleLayout {
    int holeCount = 0;
    std::set<int> halfHoles;  // holes that "h" may name
    std::set<int> doubleHoles;
    int thumbHole = -1;
    int writtenTransposition = 0;
};

// Reads the holes document, reporting every malformed entry; returns the well-formed ones
// by fluteName.
std::map<std::string, HoleLayout> ReadHoleLayouts(const engine::Json& document, Report& report);

}  // namespace validate_data
