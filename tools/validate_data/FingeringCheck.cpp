#include "tools/validate_data/FingeringCheck.h"

#include "app/records/Fingering.h"
#include "tools/validate_data/HoleLayout.h"

namespace validate_data {

namespace {

void CheckLayout(const FingeringToken& token, const HoleLayout& layout, std::vector<std::string>& problems) {
    int hole = *token.hole;
    if (hole >= layout.holeCount) {
        problems.push_back("hole " + std::to_string(hole) + " does not exist (holes 0.." +
                           std::to_string(layout.holeCount - 1) + ")");
    } else if (token.halfClosed && !layout.halfHoles.contains(hole)) {
        problems.push_back("hole " + std::to_string(hole) + " cannot be half closed");
    }
}

}  // namespace

FingeringCheck CheckFingering(std::string_view text, const HoleLayout* layout) {
    Fingering fingering = ParseFingering(text);
    FingeringCheck check{{}, fingering.spaceProblems};
    for (const FingeringToken& token : fingering.tokens) {
        if (!token.formProblem.empty()) check.problems.push_back(token.formProblem);
        if (!token.hole) continue;
        if (layout) CheckLayout(token, *layout, check.problems);
        if (!token.repeatProblem.empty()) {
            check.problems.push_back(token.repeatProblem);
            continue;
        }
        check.holes.insert({*token.hole, token.halfClosed});
    }
    return check;
}

}  // namespace validate_data
