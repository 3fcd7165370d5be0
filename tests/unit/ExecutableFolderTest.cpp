// Finding the folder beside the running executable.
#include "engine/platform/ExecutableFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(ExecutableFolderTest, TheSystemNamesTheFolderEvenForABareProgramName) {
    auto folder = engine::ExecutableFolder("unit_tests");
    ASSERT_TRUE(folder) << folder.Error();
    EXPECT_TRUE(folder->is_absolute());
    EXPECT_TRUE(fs::exists(*folder / "unit_tests")) << *folder;
}

TEST(ExecutableFolderTest, TheFirstArgumentNamesAFolderOnlyWhenItHoldsOne) {
    EXPECT_EQ(*engine::ExecutableFolderFromArgument("/opt/app/bin/app"), fs::path("/opt/app/bin"));
    EXPECT_EQ(*engine::ExecutableFolderFromArgument("build/app"), fs::current_path() / "build");
    EXPECT_EQ(*engine::ExecutableFolderFromArgument("./app"), fs::current_path() / ".");
    auto bare = engine::ExecutableFolderFromArgument("app");
    ASSERT_FALSE(bare);
    EXPECT_EQ(bare.Error(), "cannot tell which folder holds the program 'app'");
}

}  // namespace
