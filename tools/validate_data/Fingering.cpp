#include "tools/validate_data/Fingering.h"

#include "tools/validate_data/HoleLayout.h"
#include "tools/validate_data/Pitch.h"

namespace validate_data {

namespace {

std::vector<std::string_view> SplitAtSpaces(std::string_view text) {
    std::vector<std::string_view> tokens;
    size_t start = 0;
    while (true) {
        size_t space = text.find(' ', start);
        tokens.push_back(text.substr(start, space - start));
        if (space == std::string_view::npos) return tokens;
        start = space + 1;
    }
}

void CheckSpacing(std::string_view text, Fingering& result) {
    if (text.starts_with(' ')) result.problems.push_back("starts with a space");
    if (text.ends_with(' ')) result.problems.push_back("ends with a space");
    if (text.find("  ") != std::string_view::npos) result.problems.push_back("has a double space");
}

void CheckToken(std::string_view token, const HoleLayout* layout, Fingering& result) {
    bool half = token.ends_with('h');
    std::string_view digits = half ? token.substr(0, token.size() - 1) : token;
    std::optional<int> hole = ParseDecimal(digits);
    std::string quoted = "\"" + std::string(token) + "\"";
    if (!hole) {
        result.problems.push_back(quoted + " is not a hole number");
        return;
    }
    if (digits.size() > 1 && digits[0] == '0') result.problems.push_back(quoted + " has a leading zero");
    if (layout && *hole >= layout->holeCount) {
        result.problems.push_back("hole " + std::to_string(*hole) + " does not exist (holes 0.." +
                                  std::to_string(layout->holeCount - 1) + ")");
    } else if (layout && half && !layout->halfHoles.contains(*hole)) {
        result.problems.push_back("hole " + std::to_string(*hole) + " cannot be half closed");
    }
    if (result.holes.contains({*hole, false}) || result.holes.contains({*hole, true})) {
        result.problems.push_back("hole " + std::to_string(*hole) + " is named twice");
        return;
    }
    result.holes.insert({*hole, half});
}

}  // namespace

Fingering ParseFingering(std::string_view text, const HoleLayout* layout) {
    Fingering result;
    if (text.empty()) return result;  // every hole open
    CheckSpacing(text, result);
    for (std::string_view token : SplitAtSpaces(text)) {
        if (!token.empty()) CheckToken(token, layout, result);
    }
    return result;
}

}  // namespace validate_data
