// Damaged and hostile SVG pictures: refused with a warning naming the file, or drawn within
// bounded memory and work, and never in the way of a quit.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SdlTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLoader.h"

using engine::DrawCommand;
using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

const fs::path HOSTILE = fs::path(SORVANE_FIXTURES) / "render" / "hostile";

class SdlHostileSpriteTest : public ::testing::Test {
protected:
    void SetUp() override { platform = sdltest::OffscreenPlatform(64, 64); }

    engine::SdlSpriteCache& Cache() { return platform->Renderer().Sprites(); }

    engine::LogCapture log;
    std::unique_ptr<engine::SdlPlatform> platform;
};

// An SVG of a single path of points, a little over the largest SVG file that is read.
fs::path WriteOversizedPath() {
    fs::path file = fs::temp_directory_path() / "sorvane_oversized_path.svg";
    std::ofstream out(file);
    out << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><path d="M0 0)";
    for (int point = 0; static_cast<std::uintmax_t>(out.tellp()) <= engine::SpriteLoader::MAX_SVG_BYTES; ++point)
        out << " L" << point % 61 << "." << point % 7 << " 3.5";
    out << R"("/></svg>)";
    return file;
}

TEST_F(SdlHostileSpriteTest, PicturesOfNoDrawableSizeAreRefusedWithAWarningNamingTheFile) {
    const fs::path oversized = WriteOversizedPath();
    const struct {
        fs::path file;
        const char* reason;
    } cases[] = {
        {HOSTILE / "nan_size.svg", "of a known size"},
        {HOSTILE / "huge_size.svg", "20000 x 20000 pixels"},
        {HOSTILE / "huge_viewbox.svg", "more than 16384 a side"},
        {oversized, "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        // By the loader, when a scene names the sprite...
        {
            engine::LogCapture loading;
            EXPECT_EQ(engine::SpriteLoader::Load(c.file), nullptr);
            EXPECT_EQ(loading.Count(LogLevel::Warning), 1);
            EXPECT_TRUE(loading.ContainsSubstring(LogLevel::Warning, c.file.string()));
            EXPECT_TRUE(loading.ContainsSubstring(LogLevel::Warning, c.reason));
        }
        // ...and by the renderer, for a sprite made of the file directly.
        engine::LogCapture drawing;
        EXPECT_FALSE(Cache().Get(std::make_shared<engine::Sprite>(c.file), 32, 32));
        EXPECT_EQ(drawing.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(drawing.ContainsSubstring(LogLevel::Warning, c.file.string()));
    }
    fs::remove(oversized);
}

TEST_F(SdlHostileSpriteTest, ASpriteDrawnLargerThanTheRasterBoundIsScaledUpFromIt) {
    auto sprite = engine::SpriteLoader::Load(fs::path(SORVANE_FIXTURES) / "render" / "badge.svg");
    ASSERT_TRUE(sprite);
    const int side = engine::SdlSpriteCache::MAX_RASTER_SIDE;
    auto image = Cache().Get(sprite, side * 4, side * 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->source.w, side);
    EXPECT_EQ(image->source.h, side / 2);
}

// A quit that is waiting (the window closed, SIGTERM) stops the rasterising of further pictures,
// so that a frame of many large pictures does not hold the app open.
TEST_F(SdlHostileSpriteTest, NoPictureIsRasterisedWhileAQuitWaits) {
    auto badge = std::make_shared<engine::Sprite>(fs::path(SORVANE_FIXTURES) / "render" / "badge.svg");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(Cache().Get(badge, 20, 20));
    SDL_FlushEvent(SDL_QUIT);
    EXPECT_TRUE(Cache().Get(badge, 20, 20));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
