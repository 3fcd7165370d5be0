// The small text helpers of engine/core: splitting at a separator and reading a whole file.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FileText.h"
#include "engine/core/Split.h"

namespace {

TEST(TextHelpersTest, SplitKeepsEveryPieceEmptyOnesIncluded) {
    struct Case {
        const char* text;
        std::vector<std::string_view> pieces;
    };
    const Case cases[] = {
        {"a b c", {"a", "b", "c"}}, {"abc", {"abc"}},       {"", {""}},
        {"a  b", {"a", "", "b"}},   {" a ", {"", "a", ""}}, {" ", {"", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::Split(c.text, ' '), c.pieces) << '"' << c.text << '"';
    EXPECT_EQ(engine::Split("Json/a/b", '/'), (std::vector<std::string_view>{"Json", "a", "b"}));
}

TEST(TextHelpersTest, ReadWholeFileGivesEveryByteOrSaysWhichFileFailed) {
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("sorvane-text-" + std::to_string(::getpid()) + ".bin");
    const std::string bytes("line\r\nnul\0end\xff", 14);
    std::ofstream(file, std::ios::binary) << bytes;
    auto text = engine::ReadWholeFile(file);
    ASSERT_TRUE(text.Ok()) << text.Error();
    EXPECT_EQ(*text, bytes);

    std::ofstream(file, std::ios::binary | std::ios::trunc).close();
    auto empty = engine::ReadWholeFile(file);
    ASSERT_TRUE(empty.Ok()) << empty.Error();
    EXPECT_EQ(*empty, "");

    std::filesystem::remove(file);
    auto missing = engine::ReadWholeFile(file);
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.Error().find(file.string()), std::string::npos) << missing.Error();
}

}  // namespace
