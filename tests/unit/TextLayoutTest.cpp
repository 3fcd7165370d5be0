// Line breaking and font runs of the text layout, with a measure of 10 pixels a character.
#include "engine/platform/sdl/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::TextLayout;

namespace {

// Font 1 draws the sharp sign and Chinese, font 0 everything else.
int PickFont(char32_t c) { return c == U'♯' || (c >= 0x4E00 && c <= 0x9FFF) ? 1 : 0; }
int Measure(int, const std::string& utf8) { return 10 * static_cast<int>(TextLayout::Decode(utf8).size()); }

std::vector<std::string> LineTexts(const std::vector<TextLayout::Line>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        std::string text;
        for (const auto& run : line.runs) text += run.utf8;
        out.push_back(text);
    }
    return out;
}

struct WrapCase {
    const char* name;
    const char* text;
    int width;
    std::vector<std::string> lines;
};

class TextWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapTest, BreaksLines) {
    const WrapCase& c = GetParam();
    auto lines = TextLayout::Lay(c.text, c.width, PickFont, Measure);
    EXPECT_EQ(LineTexts(lines), c.lines);
    for (const auto& line : lines)
        if (c.width > 0) {
            EXPECT_LE(line.width, c.width) << line.runs.size();
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextWrapTest,
                         ::testing::Values(WrapCase{"fits", "aaa bbb", 70, {"aaa bbb"}},
                                           WrapCase{"word_moves_down", "aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
                                           WrapCase{"spaces_at_break_dropped", "aaa    bbb", 50, {"aaa", "bbb"}},
                                           WrapCase{"long_word_split", "aaaaaaaaaa", 45, {"aaaa", "aaaa", "aa"}},
                                           WrapCase{"chinese_breaks_anywhere", "中文字符", 25, {"中文", "字符"}},
                                           WrapCase{"newline", "a\nb", 0, {"a", "b"}},
                                           WrapCase{"empty_line_kept", "a\n\nb", 100, {"a", "", "b"}},
                                           WrapCase{"no_wrap_keeps_long_lines", "aaa bbb ccc", 0, {"aaa bbb ccc"}},
                                           WrapCase{"carriage_return_ignored", "a\r\nb", 0, {"a", "b"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayoutTest, RunsFollowTheFontOfEachCharacter) {
    auto lines = TextLayout::Lay("C♯ 中C", 0, PickFont, Measure);
    ASSERT_EQ(lines.size(), 1u);
    std::vector<std::pair<int, std::string>> runs;
    for (const auto& run : lines[0].runs) runs.emplace_back(run.font, run.utf8);
    // A space keeps the font of the character before it.
    std::vector<std::pair<int, std::string>> expected = {{0, "C"}, {1, "♯ 中"}, {0, "C"}};
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(lines[0].width, 50);
}

TEST(TextLayoutTest, DecodeReplacesMalformedBytes) {
    EXPECT_EQ(TextLayout::Decode("a\xC3\xA9"), U"aé");
    EXPECT_EQ(TextLayout::Decode("\xE2\x99\xAF"), U"♯");
    EXPECT_EQ(TextLayout::Decode("a\xFF"
                                 "b"),
              U"a\uFFFDb");
    EXPECT_EQ(TextLayout::Decode("\xE2\x99"), U"\uFFFD\uFFFD");            // cut short
    EXPECT_EQ(TextLayout::Decode("\xC0\xAF"), U"\uFFFD\uFFFD");            // overlong
    EXPECT_EQ(TextLayout::Decode("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate
    EXPECT_EQ(TextLayout::Encode(TextLayout::Decode("x♭音😀")), "x♭音😀");
}

}  // namespace
