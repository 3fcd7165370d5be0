#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/Sprite.h"

namespace engine {

// One vertex of a triangle list, in screen pixels.
struct DrawVertex {
    Vec2 position;
    Color color;
    Vec2 uv;  // texture coordinates 0..1, when the command has a sprite
    bool operator==(const DrawVertex&) const = default;
};

// What to draw, in back-to-front order, in screen pixels with the origin at the top left
// and y growing downwards (the window's own coordinates).
struct DrawCommand {
    enum class Kind { Rect, Sprite, Text, Triangles };
    Kind kind = Kind::Rect;
    // The destination quad: top-left, top-right, bottom-right, bottom-left corner of the
    // element (rotation included). For Text, the layout box.
    Vec2 corners[4];
    Color color = Color::White();    // tint, opacity of canvas groups included
    std::shared_ptr<Sprite> sprite;  // Sprite, and optionally Triangles
    bool preserveAspect = false;
    // Text.
    std::string text;
    float fontSizePixels = 0;
    int alignment = 4;  // TextAlignment as a number: 0 upper left ... 4 middle centre ... 8 lower right
    bool wrap = true;
    bool bold = false;
    bool shrinkToFit = false;  // a smaller size where the text would not fit its box
    // Triangles (3D meshes projected by the render pipeline).
    std::vector<DrawVertex> vertices;
    // Clip rectangle in pixels (x, y, width, height); width < 0 means no clipping.
    float clip[4] = {0, 0, -1, -1};
    // Equal commands draw the same pixels (sprites compare by identity).
    bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
    int width = 0;  // screen size in pixels
    int height = 0;
    Color clearColor = Color::Black();
    std::vector<DrawCommand> commands;
    // A list equal to the one last drawn needs no redraw.
    bool operator==(const DrawList&) const = default;
};

}  // namespace engine
