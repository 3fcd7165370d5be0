#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Base64.h"

namespace Base64 = engine::Base64;
using engine::Texture;

namespace {

// 2 × 2 RGBA: red, green / blue, white with alpha 0.
constexpr std::string_view PNG_2X2 =
    "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAFUlEQVR4XmP4zwBE/"
    "xn+szCCaQZGAD8ABgGWWFgBAAAAAElF"
    "TkSuQmCC";
// 8 × 8 of the colour (200, 100, 50), quality 95.
constexpr std::string_view JPEG_8X8 =
    "/9j/4AAQSkZJRgABAQAAAQABAAD/"
    "2wCEAAIBAQEBAQIBAQECAgICAgQDAgICAgUEBAMEBgUGBgYFBgYGBwkIBgcJBwYGCAsI"
    "CQoKCgoKBggLDAsKDAkKCgoBAgICAgICBQMDBQoHBgcKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCg"
    "oK"
    "CgoKCgoKCgoKCv/AABEIAAgACAMBEQACEQEDEQH/"
    "xAGiAAABBQEBAQEBAQAAAAAAAAAAAQIDBAUGBwgJCgsQAAIBAwMCBAMF"
    "BQQEAAABfQECAwAEEQUSITFBBhNRYQcicRQygZGhCCNCscEVUtHwJDNicoIJChYXGBkaJSYnKCkqNDU2Nzg5OkNERUZHSE"
    "lK"
    "U1RVVldYWVpjZGVmZ2hpanN0dXZ3eHl6g4SFhoeIiYqSk5SVlpeYmZqio6Slpqeoqaqys7S1tre4ubrCw8TFxsfIycrS09"
    "TV"
    "1tfY2drh4uPk5ebn6Onq8fLz9PX29/"
    "j5+gEAAwEBAQEBAQEBAQAAAAAAAAECAwQFBgcICQoLEQACAQIEBAMEBwUEBAABAncA"
    "AQIDEQQFITEGEkFRB2FxEyIygQgUQpGhscEJIzNS8BVictEKFiQ04SXxFxgZGiYnKCkqNTY3ODk6Q0RFRkdISUpTVFVWV1"
    "hZ"
    "WmNkZWZnaGlqc3R1dnd4eXqCg4SFhoeIiYqSk5SVlpeYmZqio6Slpqeoqaqys7S1tre4ubrCw8TFxsfIycrS09TV1tfY2d"
    "ri"
    "4+Tl5ufo6ery8/T19vf4+fr/2gAMAwEAAhEDEQA/AKFfywf2wf/Z";
// Grey 8-bit images one pixel high: exactly the widest accepted, and one pixel wider.
constexpr std::string_view PNG_8192X1 =
    "iVBORw0KGgoAAAANSUhEUgAAIAAAAAABCAAAAABTIH+"
    "8AAAAH0lEQVR42u3BAQ0AAADCoPdPbQ43oAAAAAAAAACAewMgAQAB"
    "r5lLUQAAAABJRU5ErkJggg==";
constexpr std::string_view PNG_8193X1 =
    "iVBORw0KGgoAAAANSUhEUgAAIAEAAAABCAAAAAC84hSCAAAAH0lEQVR42u3BAQ0AAADCoPdPbQ43oAAAAAAAAACAfwMgAg"
    "AB"
    "Nk63HgAAAABJRU5ErkJggg==";

std::array<int, 4> Pixel(const Texture& texture, int x, int y) {
    auto p = texture.PixelAt(x, y);
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(TextureTest, DecodesPngPixelsExactlyTopRowFirst) {
    auto texture = Texture::Decode(Base64::Decode(PNG_2X2));
    ASSERT_TRUE(texture.has_value());
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Pixels().size(), 16u);
    EXPECT_EQ(Pixel(*texture, 0, 0), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(*texture, 1, 0), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(*texture, 0, 1), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(*texture, 1, 1), (std::array<int, 4>{255, 255, 255, 0}));
}

TEST(TextureTest, DecodesJpegToOpaqueRgba) {
    auto texture = Texture::Decode(Base64::Decode(JPEG_8X8));
    ASSERT_TRUE(texture.has_value());
    EXPECT_EQ(texture->Width(), 8);
    EXPECT_EQ(texture->Height(), 8);
    const std::array<int, 4> expected{200, 100, 50, 255};
    for (int y = 0; y < 8; y += 7) {
        for (int x = 0; x < 8; x += 7) {
            auto pixel = Pixel(*texture, x, y);
            for (int c = 0; c < 4; ++c) EXPECT_LE(std::abs(pixel[c] - expected[c]), 3) << x << "," << y;
        }
    }
}

TEST(TextureTest, BytesThatAreNoImageGiveNone) {
    const std::vector<std::uint8_t> png = Base64::Decode(PNG_2X2);
    const std::vector<std::vector<std::uint8_t>> cases = {
        {},
        {'h', 'e', 'l', 'l', 'o'},
        std::vector<std::uint8_t>(png.begin(), png.begin() + 8),   // signature only
        std::vector<std::uint8_t>(png.begin(), png.begin() + 40),  // cut inside the pixel data
        std::vector<std::uint8_t>(200, 0xff),
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_FALSE(Texture::Decode(cases[i]).has_value()) << "case " << i;
    }
}

TEST(TextureTest, RefusesImagesWiderThanTheLimit) {
    auto widest = Texture::Decode(Base64::Decode(PNG_8192X1));
    ASSERT_TRUE(widest.has_value());
    EXPECT_EQ(widest->Width(), Texture::MAX_SIDE);
    EXPECT_EQ(Pixel(*widest, Texture::MAX_SIDE - 1, 0), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_FALSE(Texture::Decode(Base64::Decode(PNG_8193X1)).has_value());
}

TEST(TextureTest, ConstructorChecksThePixelCountAndPixelAtTheBounds) {
    Texture blank(3, 2);
    EXPECT_EQ(blank.Pixels(), std::vector<std::uint8_t>(24, 0));
    EXPECT_THROW(Texture(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
    EXPECT_THROW(Texture(-1, 2), std::invalid_argument);
    EXPECT_THROW(blank.PixelAt(3, 0), std::out_of_range);
    EXPECT_THROW(blank.PixelAt(0, -1), std::out_of_range);
}
