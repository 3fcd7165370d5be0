// Large turned sprites on the SDL renderer (offscreen video driver, the software renderer).
#include <gtest/gtest.h>

#include <cmath>

#include "SdlTestSupport.h"

namespace {

using engine::DrawCommand;
using engine::Vec2;

// A 2 x 2 texture: the top row red, the bottom row blue.
std::shared_ptr<engine::Sprite> RedOverBlue() {
    std::vector<std::uint8_t> rgba = {230, 20, 20, 255, 230, 20, 20, 255, 20, 20, 230, 255, 20, 20, 230, 255};
    auto texture = std::make_shared<const engine::Texture>(2, 2, std::move(rgba));
    return std::make_shared<engine::Sprite>(texture, Vec2{0, 0}, Vec2{2, 2}, Vec2{0.5f, 0.5f}, 100.0f);
}

DrawCommand Turned(DrawCommand c, float degrees) {
    Vec2 centre = (c.corners[0] + c.corners[2]) * 0.5f;
    float a = degrees * 3.14159265f / 180.0f;
    for (auto& p : c.corners) {
        Vec2 d = p - centre;
        p = centre + Vec2{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    }
    return c;
}

bool IsRed(const engine::Texture& image, int x, int y) {
    auto p = image.PixelAt(x, y);
    return p[0] > 180 && p[2] < 80;
}
bool IsBlue(const engine::Texture& image, int x, int y) {
    auto p = image.PixelAt(x, y);
    return p[2] > 180 && p[0] < 80;
}

// A picture as tall as an instrument on a phone, turned upside down (and a little more):
// both halves keep their colours and both triangles of the quad show the texture where it
// belongs, on either side of the quad's diagonal.
TEST(SdlRotatedSpriteTest, ALargeTurnedSpriteIsDrawnWhole) {
    auto platform = sdltest::OffscreenPlatform(400, 1700);
    for (float degrees : {180.0f, 183.0f}) {
        DrawCommand sprite = Turned(sdltest::Box(DrawCommand::Kind::Sprite, 50, 50, 300, 1600), degrees);
        sprite.sprite = RedOverBlue();
        engine::DrawList list;
        list.width = 400;
        list.height = 1700;
        list.commands.push_back(sprite);
        engine::Texture image = sdltest::Render(*platform, std::move(list));
        for (int x : {120, 200, 280}) {
            for (int y : {150, 300, 450}) EXPECT_TRUE(IsBlue(image, x, y)) << degrees << " deg at " << x << ", " << y;
            for (int y : {1250, 1400, 1550}) EXPECT_TRUE(IsRed(image, x, y)) << degrees << " deg at " << x << ", " << y;
        }
    }
}

}  // namespace
