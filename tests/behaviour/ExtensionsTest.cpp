#include "app/common/Extensions.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using engine::Vec2;
using engine::Vec3;

namespace {
enum class Stage { InitScene, MainScene };
}

template <>
constexpr auto EnumNames<Stage>() {
    return std::to_array<EnumName<Stage>>({{Stage::InitScene, "InitScene"}, {Stage::MainScene, "MainScene"}});
}

namespace {

enum class Outcome { Value, FormatError, RangeError };

struct IntCase {
    std::string_view text;
    Outcome outcome;
    std::vector<int32_t> expected = {};
};

// Runs one conversion and checks its result or the kind of its error.
template <class Convert>
void CheckConversion(const IntCase& c, Convert convert) {
    SCOPED_TRACE("text: '" + std::string(c.text) + "'");
    switch (c.outcome) {
        case Outcome::Value: EXPECT_EQ(convert(), c.expected); break;
        case Outcome::FormatError: EXPECT_THROW(convert(), std::invalid_argument); break;
        case Outcome::RangeError: EXPECT_THROW(convert(), std::out_of_range); break;
    }
}

TEST(ExtensionsTest, ToEnumIgnoresLetterCaseAndRejectsOtherNames) {
    EXPECT_EQ(Extensions::ToEnum<Stage>("MainScene"), Stage::MainScene);
    EXPECT_EQ(Extensions::ToEnum<Stage>("initscene"), Stage::InitScene);
    EXPECT_EQ(Extensions::ToEnum<Stage>("MAINSCENE"), Stage::MainScene);
    for (std::string_view bad : {"", "Main", "MainScene ", "MainScenes", "1"}) {
        SCOPED_TRACE(std::string(bad));
        EXPECT_THROW(Extensions::ToEnum<Stage>(bad), std::invalid_argument);
    }
}

TEST(ExtensionsTest, ToIntArrayOverTextSplitsAtEveryBlank) {
    const IntCase cases[] = {
        {"1 2 5 0", Outcome::Value, {1, 2, 5, 0}},
        {"7", Outcome::Value, {7}},
        {"-3 +4 007", Outcome::Value, {-3, 4, 7}},
        {"\t7\t 8\n", Outcome::Value, {7, 8}},  // white space other than the blank surrounds a piece
        {"2147483647 -2147483648", Outcome::Value, {2147483647, -2147483647 - 1}},
        {"", Outcome::FormatError},
        {"1  2", Outcome::FormatError},  // the empty piece between two blanks
        {" 1", Outcome::FormatError},
        {"1 ", Outcome::FormatError},
        {"1 \t", Outcome::FormatError},
        {"5h", Outcome::FormatError},
        {"1.5", Outcome::FormatError},
        {"0x10", Outcome::FormatError},
        {"+", Outcome::FormatError},
        {"-", Outcome::FormatError},
        {"+-1", Outcome::FormatError},
        {"--1", Outcome::FormatError},
        {"1,2", Outcome::FormatError},
        {"99999999999x", Outcome::FormatError},
        {"2147483648", Outcome::RangeError},
        {"1 -2147483649", Outcome::RangeError},
    };
    for (const IntCase& c : cases) CheckConversion(c, [&] { return Extensions::ToIntArray(c.text); });
}

TEST(ExtensionsTest, ToIntArrayOverStringsReadsEachElement) {
    EXPECT_EQ(Extensions::ToIntArray(std::vector<std::string>{"3", "-1"}), (std::vector<int32_t>{3, -1}));
    EXPECT_TRUE(Extensions::ToIntArray(std::vector<std::string>{}).empty());

    // Each text follows a first element "4".
    const IntCase cases[] = {
        {" 12 ", Outcome::Value, {4, 12}},
        {"+0", Outcome::Value, {4, 0}},
        {"-2147483648", Outcome::Value, {4, -2147483647 - 1}},
        {"", Outcome::FormatError},
        {"1 2", Outcome::FormatError},
        {"twelve", Outcome::FormatError},
        {"9999999999", Outcome::RangeError},
    };
    for (const IntCase& c : cases)
        CheckConversion(c, [&] { return Extensions::ToIntArray(std::vector<std::string_view>{"4", c.text}); });
}

TEST(ExtensionsTest, ToIntArrayOverOptionalStringsReadsAnAbsentElementAsZero) {
    std::vector<std::optional<std::string>> list{"5", std::nullopt, "-6"};
    EXPECT_EQ(Extensions::ToIntArray(list), (std::vector<int32_t>{5, 0, -6}));
    list.push_back("x");
    EXPECT_THROW(Extensions::ToIntArray(list), std::invalid_argument);
}

TEST(ExtensionsTest, ToIntArrayOverCharactersGivesDigitValuesOrMinusOne) {
    EXPECT_EQ(Extensions::ToIntArray(std::vector<char>{'0', '9', '4', 'a', ' ', '-', '\0'}),
              (std::vector<int32_t>{0, 9, 4, -1, -1, -1, -1}));
    EXPECT_TRUE(Extensions::ToIntArray(std::vector<char>{}).empty());
}

TEST(ExtensionsTest, VectorCopiesReplaceTheNamedComponents) {
    EXPECT_EQ(Extensions::SetX(Vec3(1, 2, 3), 9), Vec3(9, 2, 3));
    EXPECT_EQ(Extensions::SetX(Vec2(1, 2), 9), Vec2(9, 2));
    EXPECT_EQ(Extensions::SetY(Vec2(1, 2), 9), Vec2(1, 9));
    EXPECT_EQ(Extensions::SetXY(Vec3(1, 2, 3), Vec2(7, 8)), Vec3(7, 8, 3));
    EXPECT_EQ(Extensions::WithZ(Vec2(1, 2), 9), Vec3(1, 2, 9));
}

}  // namespace
