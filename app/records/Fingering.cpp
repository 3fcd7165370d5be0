#include "app/records/Fingering.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Split.h"

namespace {

std::vector<std::string> SpaceProblems(std::string_view text) {
    std::vector<std::string> problems;
    if (text.starts_with(' ')) problems.push_back("starts with a space");
    if (text.ends_with(' ')) problems.push_back("ends with a space");
    if (text.find("  ") != std::string_view::npos) problems.push_back("has a double space");
    return problems;
}

FingeringToken ReadToken(std::string_view text) {
    FingeringToken token;
    token.text = token.number = text;
    if (text.empty()) return token;  // reported with the spacing
    token.halfClosed = text.ends_with('h');
    if (token.halfClosed) token.number.remove_suffix(1);
    token.hole = ParseHoleNumber(token.number);
    std::string quoted = "\"" + std::string(text) + "\"";
    if (!token.hole)
        token.formProblem = quoted + " is not a hole number";
    else if (token.number.size() > 1 && token.number.front() == '0')
        token.formProblem = quoted + " has a leading zero";
    return token;
}

}  // namespace

std::optional<int> ParseHoleNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

Fingering ParseFingering(std::string_view text) {
    Fingering fingering;
    if (text.empty()) return fingering;
    fingering.spaceProblems = SpaceProblems(text);
    for (std::string_view piece : engine::Split(text, ' ')) {
        FingeringToken token = ReadToken(piece);
        bool named =
            token.hole && std::any_of(fingering.tokens.begin(), fingering.tokens.end(),
                                      [&](const FingeringToken& earlier) { return earlier.hole == token.hole; });
        if (named) token.repeatProblem = "hole " + std::to_string(*token.hole) + " is named twice";
        fingering.tokens.push_back(std::move(token));
    }
    return fingering;
}

std::vector<int> Fingering::Holes(bool halfClosed) const {
    std::vector<int> holes;
    for (const FingeringToken& token : tokens)
        if (token.hole && token.halfClosed == halfClosed) holes.push_back(*token.hole);
    return holes;
}

Fingering::State Fingering::StateOf(int hole) const {
    State state = State::Open;
    for (const FingeringToken& token : tokens)
        if (token.hole == hole) state = token.halfClosed && state != State::Closed ? State::HalfClosed : State::Closed;
    return state;
}

std::vector<std::string> Fingering::Problems() const {
    std::vector<std::string> problems = spaceProblems;
    for (const FingeringToken& token : tokens)
        for (const std::string* problem : {&token.formProblem, &token.repeatProblem})
            if (!problem->empty()) problems.push_back(*problem);
    return problems;
}

bool SameHoles(std::string_view a, std::string_view b) {
    const Fingering first = ParseFingering(a), second = ParseFingering(b);
    for (const Fingering* named : {&first, &second})
        for (const FingeringToken& token : named->tokens)
            if (token.hole && first.StateOf(*token.hole) != second.StateOf(*token.hole)) return false;
    return true;
}
