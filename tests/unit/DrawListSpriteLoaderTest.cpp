#include "engine/render/SpriteLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
namespace SpriteLoader = engine::SpriteLoader;
using engine::Vec2;

std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> h = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) h.push_back(static_cast<std::uint8_t>(v >> shift));
    return h;
}

TEST(DrawListSpriteLoader, PngSizeFromTheHeader) {
    EXPECT_EQ(SpriteLoader::PngSize(PngHeader(300, 200)), Vec2(300, 200));
    EXPECT_EQ(SpriteLoader::PngSize(PngHeader(70000, 1)), Vec2(70000, 1));
    EXPECT_FALSE(SpriteLoader::PngSize(PngHeader(0, 10)));
    auto wrongSignature = PngHeader(10, 10);
    wrongSignature[1] = 'X';
    EXPECT_FALSE(SpriteLoader::PngSize(wrongSignature));
    auto cut = PngHeader(10, 10);
    cut.resize(20);
    EXPECT_FALSE(SpriteLoader::PngSize(cut));
}

TEST(DrawListSpriteLoader, SvgSizeFromTheRootElement) {
    struct Case {
        const char* document;
        std::optional<Vec2> size;
    };
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="290" height="340" viewBox="0 0 290 340">)", Vec2{290, 340}},
        {R"(<svg width='1in' height="72pt">)", Vec2{96, 96}},
        {R"(<svg width="25.4mm" height="2.54cm">)", Vec2{96, 96}},
        {R"(<svg width="100%" height="100%" viewBox="0 0 300 150">)", Vec2{300, 150}},
        {R"(<svg viewBox="0,0,64,32">)", Vec2{64, 32}},
        {R"(<svg width="200" viewBox="-10 -10 100 50">)", Vec2{200, 100}},
        {R"(<svg height="100px" viewBox="0 0 100 50">)", Vec2{200, 100}},
        {R"(<svg stroke-width="3" viewBox="0 0 40 30">)", Vec2{40, 30}},
        {"<?xml version=\"1.0\"?>\n<!-- art --><svgx width=\"1\" height=\"1\"/>\n<svg\n  width=\"50\"\n  "
         "height=\"60\">",
         Vec2{50, 60}},
        {R"(<svg width="12em" height="3em">)", std::nullopt},
        {R"(<svg>)", std::nullopt},
        {R"(<svg viewBox="0 0 0 10">)", std::nullopt},
        {R"(<svg width="nan" height="inf">)", std::nullopt},
        {R"(<svg width="-inf" viewBox="0 0 nan 10">)", std::nullopt},
        {R"(<svg width="infinity" height="10" viewBox="0 0 20 10">)", Vec2{20, 10}},
        {"<html></html>", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        auto size = SpriteLoader::SvgSize(c.document);
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (!size) continue;
        EXPECT_NEAR(size->x, c.size->x, 1e-3);
        EXPECT_NEAR(size->y, c.size->y, 1e-3);
    }
}

TEST(DrawListSpriteLoader, TheStoreLoadsSpritesOfBothKinds) {
    fs::path root = fs::temp_directory_path() / "sorvane_sprite_loader_test";
    fs::remove_all(root);
    fs::create_directories(root / "Sprites");
    std::ofstream(root / "Sprites/play.svg") << R"(<svg width="48" height="40"></svg>)";
    {
        auto header = PngHeader(64, 32);
        std::ofstream png(root / "Sprites/photo.png", std::ios::binary);
        png.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    }
    std::ofstream(root / "Sprites/broken.png") << "not a picture";

    engine::ResourceStore store(root);
    engine::RegisterSpriteLoader(store);
    auto play = store.Load<engine::Sprite>("Sprites/play");
    ASSERT_TRUE(play);
    EXPECT_EQ(play->RectSize(), Vec2(48, 40));
    EXPECT_EQ(play->File(), root / "Sprites/play.svg");
    EXPECT_EQ(play->Name(), "play");
    auto photo = store.Load<engine::Sprite>("Sprites/photo");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->RectSize(), Vec2(64, 32));
    EXPECT_EQ(photo->Pivot(), Vec2(0.5f, 0.5f));

    engine::LogCapture log;
    EXPECT_FALSE(store.Load<engine::Sprite>("Sprites/broken"));
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "broken.png' is no PNG or SVG picture"));
    fs::remove_all(root);
}

}  // namespace
