#pragma once
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace validate_data {

struct HoleLayout;

// The holes a fingering names, as (hole number, half closed) pairs.
using HoleSet = std::set<std::pair<int, bool>>;

// A fingering string taken apart: the holes it names and what is wrong with it. Two strings
// that name the same holes the same way are the same fingering, whatever their token order.
struct Fingering {
    HoleSet holes;
    std::vector<std::string> problems;
};

// Checks the grammar (hole numbers separated by single spaces, none at the ends, "h" after a
// number for a half-closed hole, no leading zeros, each hole once) and, when a layout is
// given, that every hole exists and that "h" names only holes that can be half closed.
Fingering ParseFingering(std::string_view text, const HoleLayout* layout);

}  // namespace validate_data
