// The one reading of a fingering string, shared by the note display, the photo renderer and
// the data validator: which holes it closes and half closes, and what is wrong with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/records/Fingering.h"

namespace {

using Strings = std::vector<std::string>;

TEST(FingeringGrammarTest, HolesAndProblemsOfEachString) {
    struct Case {
        const char* text;
        std::vector<int> closed;
        std::vector<int> halfClosed;
        Strings problems;
    };
    const Case cases[] = {
        {"", {}, {}, {}},
        {"1 2 5h 0", {1, 2, 0}, {5}, {}},
        {"7h", {}, {7}, {}},
        {"0", {0}, {}, {}},
        {"123456789", {123456789}, {}, {}},
        // A hole named twice still counts both times (the display shows it closed).
        {"3h 3", {3}, {3}, {"hole 3 is named twice"}},
        {"12 4 4", {12, 4, 4}, {}, {"hole 4 is named twice"}},
        // A leading zero is a problem, yet the token names its hole.
        {"05", {5}, {}, {"\"05\" has a leading zero"}},
        {"02h", {}, {2}, {"\"02h\" has a leading zero"}},
        // Empty tokens name no hole; the spacing says why.
        {"1  2", {1, 2}, {}, {"has a double space"}},
        {" 1", {1}, {}, {"starts with a space"}},
        {"1 ", {1}, {}, {"ends with a space"}},
        {" ", {}, {}, {"starts with a space", "ends with a space"}},
        // Tokens that name no hole.
        {"h", {}, {}, {"\"h\" is not a hole number"}},
        {"x 1", {1}, {}, {"\"x\" is not a hole number"}},
        {"1hh", {}, {}, {"\"1hh\" is not a hole number"}},
        {"-1", {}, {}, {"\"-1\" is not a hole number"}},
        {"2H", {}, {}, {"\"2H\" is not a hole number"}},
        {"1.5", {}, {}, {"\"1.5\" is not a hole number"}},
        {"1234567890", {}, {}, {"\"1234567890\" is not a hole number"}},
        // Problems come in string order, the spacing first.
        {" 0 9 02 x 2h",
         {0, 9, 2},
         {2},
         {"starts with a space", "\"02\" has a leading zero", "\"x\" is not a hole number", "hole 2 is named twice"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        Fingering fingering = ParseFingering(c.text);
        EXPECT_EQ(fingering.Closed(), c.closed);
        EXPECT_EQ(fingering.HalfClosed(), c.halfClosed);
        EXPECT_EQ(fingering.Problems(), c.problems);
    }
}

TEST(FingeringGrammarTest, ClosedWinsOverHalfClosedWhateverTheOrder) {
    for (const char* text : {"3h 3 1h", "3 3h 1h"}) {
        SCOPED_TRACE(text);
        Fingering fingering = ParseFingering(text);
        EXPECT_EQ(fingering.StateOf(3), Fingering::State::Closed);
        EXPECT_EQ(fingering.StateOf(1), Fingering::State::HalfClosed);
        EXPECT_EQ(fingering.StateOf(2), Fingering::State::Open);
    }
}

// The display keeps each token's hole number as written, without the "h".
TEST(FingeringGrammarTest, TokensKeepTheirTextAndNumber) {
    Fingering fingering = ParseFingering("5h 07  x");
    ASSERT_EQ(fingering.tokens.size(), 4u);
    Strings numbers;
    for (const FingeringToken& token : fingering.tokens) numbers.emplace_back(token.number);
    EXPECT_EQ(numbers, (Strings{"5", "07", "", "x"}));
    EXPECT_TRUE(fingering.tokens[0].halfClosed);
    EXPECT_EQ(fingering.tokens[1].hole, 7);
    EXPECT_EQ(fingering.tokens[2].hole, std::nullopt);
}

}  // namespace
