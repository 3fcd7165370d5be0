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

// A fingering string checked: the holes it names (a hole named twice counts as first named)
// and what is wrong with it. Two strings that name the same holes the same way are the same
// fingering, whatever their token order.
struct FingeringCheck {
    HoleSet holes;
    std::vector<std::string> problems;
};

// The grammar's problems (app/records/Fingering.h) and, when a layout is given, that every
// hole exists and that "h" names only holes that can be half closed, in token order.
FingeringCheck CheckFingering(std::string_view text, const HoleLayout* layout);

}  // namespace validate_data
