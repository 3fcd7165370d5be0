#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The grammar of a fingering string (NoteVariants::holesIndexes), the one reading of it for
// the note display, the photo renderer and the data validator:
//
// - The string is cut at every space into tokens; an empty string has no token (every hole
//   open). A well-formed string has single spaces between tokens and none at its ends; an
//   empty token (from a doubled, leading or trailing space) names no hole.
// - A token that ends with "h" names a half-closed hole, any other token a closed hole; the
//   hole number is the token without that "h".
// - A hole number is one to nine decimal digits. A leading zero ("05") is a problem, yet the
//   token still names hole 5.
// - A hole named by an earlier token is a problem, yet the token still counts: a hole named
//   both ways is shown closed.
struct FingeringToken {
    std::string_view text;    // as written: "5h"
    std::string_view number;  // the text without a final "h": "5"
    bool halfClosed = false;
    std::optional<int> hole;    // none when the token names no hole
    std::string formProblem;    // "\"x\" is not a hole number", "\"05\" has a leading zero"
    std::string repeatProblem;  // "hole 5 is named twice"
};

// A fingering string taken apart. The views point into the parsed string.
struct Fingering {
    std::vector<FingeringToken> tokens;      // in string order
    std::vector<std::string> spaceProblems;  // "starts with a space", "ends with a space", "has a double space"

    // The holes of the closed, respectively half-closed, tokens in token order, repeats kept.
    std::vector<int> Closed() const { return Holes(false); }
    std::vector<int> HalfClosed() const { return Holes(true); }
    // Every problem: those of the spacing, then those of each token in order.
    std::vector<std::string> Problems() const;

    enum class State { Open, HalfClosed, Closed };
    // How the fingering shows a hole: closed wins over half closed.
    State StateOf(int hole) const;

private:
    std::vector<int> Holes(bool halfClosed) const;
};

Fingering ParseFingering(std::string_view text);

// Whether two fingering strings show every hole alike (closed, half closed or open), whatever
// the order of their tokens.
bool SameHoles(std::string_view a, std::string_view b);

// A hole number (one to nine decimal digits), or nothing.
std::optional<int> ParseHoleNumber(std::string_view digits);
