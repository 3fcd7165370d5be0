// A desktop window's remembered placement: kept in a small file and read back, refused when
// the file is damaged or the window would be out of the user's reach, and the default size
// fitted to a display that is too small for it.
#include "engine/platform/sdl/WindowPlacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/platform/AtomicFile.h"

namespace {

using engine::WindowPlacement;
using Area = WindowPlacement::Area;

class WindowPlacementTest : public ::testing::Test {
protected:
    WindowPlacementTest() {
        folder =
            std::filesystem::temp_directory_path() / ("sorvane-window-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    ~WindowPlacementTest() override { std::filesystem::remove_all(folder); }
    void WriteText(const std::string& text) { std::ofstream(folder / "window.json") << text; }

    std::filesystem::path folder;
};

TEST_F(WindowPlacementTest, APlacementWrittenReadsBackAsItWas) {
    WindowPlacement kept{120, 80, 1280, 720, true};
    ASSERT_TRUE(kept.Write(folder / "window.json"));
    auto read = WindowPlacement::Read(folder / "window.json");
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read->x, 120);
    EXPECT_EQ(read->y, 80);
    EXPECT_EQ(read->width, 1280);
    EXPECT_EQ(read->height, 720);
    EXPECT_TRUE(read->maximized);
}

TEST_F(WindowPlacementTest, AMissingDamagedOrImplausibleFileIsRefused) {
    EXPECT_FALSE(WindowPlacement::Read(folder / "window.json"));
    for (const char* text :
         {"", "{\"x\": 1, \"y\": 2, \"width\": 800", "[1, 2, 3, 4]",
          R"({"x": 1, "y": 2, "width": "800", "height": 600})", R"({"x": 1, "y": 2, "width": 120, "height": 600})",
          R"({"x": 1, "y": 2, "width": 800, "height": 99999999})", R"({"x": 1, "width": 800})"}) {
        WriteText(text);
        EXPECT_FALSE(WindowPlacement::Read(folder / "window.json")) << text;
    }
    WriteText(R"({"x": -40, "y": 30, "width": 800, "height": 600})");  // maximized absent: not maximized
    auto read = WindowPlacement::Read(folder / "window.json");
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read->x, -40);
    EXPECT_FALSE(read->maximized);
}

// The window's top edge must lie on a display, enough of it to grab: a window left on a
// monitor that is gone, or dragged up out of reach, opens at the default instead.
TEST_F(WindowPlacementTest, APlacementIsUsedOnlyWhereItsTopEdgeCanBeGrabbed) {
    const std::vector<Area> two = {{0, 0, 1920, 1040}, {1920, 0, 2560, 1400}};
    struct Case {
        WindowPlacement placement;
        bool reachable;
    };
    for (const Case& c : {Case{{100, 100, 1280, 720, false}, true}, Case{{2500, 300, 1280, 720, false}, true},
                          Case{{1880, 10, 800, 600, false}, true},      // across both
                          Case{{-1200, 100, 1280, 720, false}, false},  // 80 units left on the screen
                          Case{{-1000, 100, 1280, 720, false}, true}, Case{{100, -30, 1280, 720, false}, false},
                          Case{{100, 1020, 1280, 720, false}, false},  // its top edge below the first display
                          Case{{5000, 100, 1280, 720, false}, false}})
        EXPECT_EQ(c.placement.ReachableOn(two), c.reachable) << c.placement.x << ", " << c.placement.y;
    EXPECT_FALSE((WindowPlacement{100, 100, 800, 600, false}.ReachableOn({})));
}

TEST_F(WindowPlacementTest, TheDefaultKeepsItsShapeAndFitsNineTenthsOfTheDisplay) {
    struct Case {
        Area usable;
        int width, height, x, y;
    };
    for (const Case& c :
         {Case{{0, 0, 1920, 1040}, 1600, 900, 160, 70}, Case{{0, 27, 1366, 741}, 1185, 666, 90, 64},
          Case{{1920, 0, 2560, 1400}, 1600, 900, 2400, 250}, Case{{0, 0, 1280, 1024}, 1152, 648, 64, 188}}) {
        WindowPlacement p = WindowPlacement::Default(1600, 900, c.usable);
        EXPECT_EQ(p.width, c.width) << c.usable.width << "x" << c.usable.height;
        EXPECT_EQ(p.height, c.height) << c.usable.width << "x" << c.usable.height;
        EXPECT_EQ(p.x, c.x) << c.usable.width << "x" << c.usable.height;
        EXPECT_EQ(p.y, c.y) << c.usable.width << "x" << c.usable.height;
        EXPECT_FALSE(p.maximized);
    }
}

}  // namespace
