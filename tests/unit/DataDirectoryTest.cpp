#include "engine/platform/DataDirectory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace fs = std::filesystem;
namespace DataDirectory = engine::DataDirectory;

TEST(DataDirectoryTest, ChoosesTheOverrideThenXdgDataHomeThenHome) {
    struct Case {
        const char* overridePath;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/mine", "/xdg", "/home/u", "/data/mine"},
        {"relative/dir", "", "", "relative/dir"},
        {"", "/xdg", "/home/u", "/xdg/someapp"},
        {"", "xdg-relative", "/home/u", "/home/u/.local/share/someapp"},
        {"", "", "/home/u", "/home/u/.local/share/someapp"},
        {"", "", "", "someapp-data"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataDirectory::Choose(c.overridePath, c.xdgDataHome, c.home, "someapp"), fs::path(c.expected))
            << c.overridePath << " | " << c.xdgDataHome << " | " << c.home;
    }
}

TEST(DataDirectoryTest, ResolveReadsTheEnvironment) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    std::string previous = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    const engine::AppIdentity app{.name = "Some App", .folder = "someapp"};
    EXPECT_EQ(DataDirectory::Resolve(app), fs::path("/tmp/xdg-test/someapp"));
    EXPECT_EQ(DataDirectory::Resolve(app, "/given"), fs::path("/given"));
    if (saved) {
        setenv("XDG_DATA_HOME", previous.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

TEST(DataDirectoryTest, EnsureCreatesNestedFoldersAndReportsAFileInTheWay) {
    engine::LogCapture log;
    fs::path root = fs::path(::testing::TempDir()) / ("data-dir-" + std::to_string(getpid()));
    fs::remove_all(root);
    EXPECT_TRUE(DataDirectory::Ensure(root / "a" / "b"));
    EXPECT_TRUE(fs::is_directory(root / "a" / "b"));
    EXPECT_TRUE(DataDirectory::Ensure(root / "a" / "b")) << "an existing folder is fine";

    std::ofstream(root / "file") << "x";
    EXPECT_FALSE(DataDirectory::Ensure(root / "file"));
    EXPECT_FALSE(DataDirectory::Ensure(root / "file" / "below"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(
        log.ContainsSubstring(engine::LogLevel::Error, "Data directory: cannot create " + (root / "file").string()));
    fs::remove_all(root);
}
