#include "app/common/EData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <numeric>
#include <string>

namespace fs = std::filesystem;

class EDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("edata-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(EDataTest, LoadReturnsExactlyTheSavedBytes) {
    std::vector<std::uint8_t> bytes(70000);  // more than one read buffer
    std::iota(bytes.begin(), bytes.end(), 0);
    EData::Save(dir / "data.bin", bytes);
    EXPECT_EQ(fs::file_size(dir / "data.bin"), bytes.size()) << "no header, no length";
    EXPECT_EQ(EData::Load(dir / "data.bin"), bytes);

    EData::Save(dir / "data.bin", std::vector<std::uint8_t>{});
    EXPECT_TRUE(EData::Load(dir / "data.bin").empty());
}

TEST_F(EDataTest, SaveEmptiesALongerExistingFile) {
    std::ofstream(dir / "data.bin") << "a much longer old content";
    EData::Save(dir / "data.bin", std::vector<std::uint8_t>{1, 0, 2});
    EXPECT_EQ(EData::Load(dir / "data.bin"), (std::vector<std::uint8_t>{1, 0, 2}));
}

TEST_F(EDataTest, FileSystemErrorsReachTheCaller) {
    struct Case {
        const char* name;
        std::function<void()> call;
        int expectedError;
    };
    fs::path missing = dir / "missing.bin";
    fs::create_directory(dir / "folder");
    const Case cases[] = {
        {"load a missing file", [&] { EData::Load(missing); }, ENOENT},
        {"load a folder", [&] { EData::Load(dir / "folder"); }, EISDIR},
        {"save into a missing folder", [&] { EData::Save(dir / "no" / "x.bin", std::vector<std::uint8_t>{1}); },
         ENOENT},
        {"save over a folder", [&] { EData::Save(dir / "folder", std::vector<std::uint8_t>{1}); }, EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (const fs::filesystem_error& e) {
            EXPECT_EQ(e.code().value(), c.expectedError) << e.what();
            EXPECT_FALSE(e.path1().empty());
        }
    }
    EXPECT_FALSE(fs::exists(missing)) << "Load does not create the file";
}
