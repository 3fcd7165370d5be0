#pragma once
// Shared pieces of the SDL backend's tests: an offscreen platform, draw commands on upright
// boxes, and questions about captured pixels.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace sdltest {

inline std::unique_ptr<engine::SdlPlatform> OffscreenPlatform(int width, int height) {
    engine::SdlPlatform::Settings settings;
    settings.width = width;
    settings.height = height;
    settings.offscreen = true;
    return std::make_unique<engine::SdlPlatform>(settings);
}

inline engine::DrawCommand Box(engine::DrawCommand::Kind kind, float x, float y, float w, float h,
                               engine::Color color = engine::Color::White()) {
    engine::DrawCommand c;
    c.kind = kind;
    c.corners[0] = {x, y};
    c.corners[1] = {x + w, y};
    c.corners[2] = {x + w, y + h};
    c.corners[3] = {x, y + h};
    c.color = color;
    return c;
}

inline engine::DrawCommand TextBox(std::string text, float x, float y, float w, float h, float size,
                                   int alignment = 4) {
    engine::DrawCommand c = Box(engine::DrawCommand::Kind::Text, x, y, w, h);
    c.text = std::move(text);
    c.fontSizePixels = size;
    c.alignment = alignment;
    return c;
}

// The bounding box of the pixels brighter than a threshold in any channel.
struct Lit {
    int count = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    float CenterX() const { return (static_cast<float>(left) + static_cast<float>(right) + 1) / 2; }
    float CenterY() const { return (static_cast<float>(top) + static_cast<float>(bottom) + 1) / 2; }
};

inline Lit LitPixels(const engine::Texture& image, int threshold = 96) {
    Lit lit;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            auto p = image.PixelAt(x, y);
            if (p[0] <= threshold && p[1] <= threshold && p[2] <= threshold) continue;
            ++lit.count;
            lit.left = std::min(lit.left, x);
            lit.right = std::max(lit.right, x);
            lit.top = std::min(lit.top, y);
            lit.bottom = std::max(lit.bottom, y);
        }
    return lit;
}

// Draws a list on a platform of the list's size and reads the pixels back.
inline engine::Texture Render(engine::SdlPlatform& platform, engine::DrawList list) {
    platform.Show(std::move(list));
    auto pixels = platform.Capture();
    EXPECT_TRUE(pixels.has_value());
    return pixels ? std::move(*pixels) : engine::Texture(1, 1);
}

}  // namespace sdltest
