// The window's place between runs: kept in a small file, trusted only when it is whole and
// mostly on a screen; and a window too tall for a screen made to fit its usable area.
#include "engine/platform/sdl/WindowPlacement.h"

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

using engine::WindowPlacement;
using Area = WindowPlacement::Area;

namespace {

namespace fs = std::filesystem;

TEST(WindowPlacement, IsKeptInAFileAndDamagedFilesAreNotTrusted) {
    const fs::path file = fs::temp_directory_path() / ("sorvane-window-" + std::to_string(::getpid()) + ".json");
    WindowPlacement{{120, 80, 540, 960}}.Save(file);
    auto kept = WindowPlacement::Load(file);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->area.x, 120);
    EXPECT_EQ(kept->area.y, 80);
    EXPECT_EQ(kept->area.width, 540);
    EXPECT_EQ(kept->area.height, 960);
    for (const char* damaged : {"{\"x\": 1, \"y\": 2, \"width\": 540", "[1, 2, 3, 4]",
                                "{\"x\": 1, \"y\": 2, \"width\": \"540\", \"height\": 960}",
                                "{\"x\": 1, \"y\": 2, \"width\": 10, \"height\": 960}"}) {
        std::ofstream(file) << damaged;
        EXPECT_FALSE(WindowPlacement::Load(file)) << damaged;
    }
    fs::remove(file);
    EXPECT_FALSE(WindowPlacement::Load(file)) << "no file";
}

TEST(WindowPlacement, IsTrustedOnlyMostlyOnAScreen) {
    const std::vector<Area> screens = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
    struct Case {
        Area window;
        bool on;
    };
    const Case cases[] = {
        {{100, 40, 540, 960}, true},    {{1700, 40, 540, 960}, true},  // across both screens
        {{3000, 40, 540, 960}, false},                                 // mostly right of the second screen
        {{-400, 40, 540, 960}, false},                                 // mostly left of the first
        {{100, 2000, 540, 960}, false},                                // below them
    };
    for (const Case& c : cases) {
        const WindowPlacement placement{c.window};
        EXPECT_EQ(placement.MostlyOn(screens), c.on) << c.window.x;
    }
    const WindowPlacement anywhere{{100, 40, 540, 960}};
    EXPECT_FALSE(anywhere.MostlyOn({})) << "no screen known";
}

TEST(WindowPlacement, ATallWindowIsScaledToFitAndCentred) {
    WindowPlacement small = WindowPlacement::Fitting(540, 960, {0, 30, 1366, 738});  // a laptop with a bar
    EXPECT_EQ(small.area.height, 664);                                               // 0.9 of 738
    EXPECT_EQ(small.area.width, 374);                                                // the proportions kept
    EXPECT_EQ(small.area.x, (1366 - 374) / 2);
    EXPECT_EQ(small.area.y, 30 + (738 - 664) / 2);
    WindowPlacement roomy = WindowPlacement::Fitting(540, 960, {0, 0, 1920, 1040});
    EXPECT_EQ(roomy.area.width, 540);
    EXPECT_EQ(roomy.area.height, 960);
    EXPECT_EQ(roomy.area.x, 690);
}

}  // namespace
