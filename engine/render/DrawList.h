#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/render/View3d.h"

namespace engine {

// One vertex of a triangle list, in screen pixels.
struct DrawVertex {
    Vec2 position;
    Color color;
    Vec2 uv;  // texture coordinates 0..1, when the command has a sprite
    bool operator==(const DrawVertex&) const = default;
};

// A 3D view held by a command. Commands compare their views by value, so that an unchanged
// 3D view makes an unchanged list (no redraw, no rasterizing).
class View3dRef {
public:
    View3dRef() = default;
    explicit View3dRef(View3d view) : view(std::make_shared<const View3d>(std::move(view))) {}
    const View3d* get() const { return view.get(); }
    const View3d& operator*() const { return *view; }
    const View3d* operator->() const { return view.get(); }
    explicit operator bool() const { return view != nullptr; }
    bool operator==(const View3dRef& o) const { return view == o.view || (view && o.view && *view == *o.view); }

private:
    std::shared_ptr<const View3d> view;
};

// What to draw, in back-to-front order, in screen pixels with the origin at the top left
// and y growing downwards (the window's own coordinates).
struct DrawCommand {
    enum class Kind { Rect, Sprite, Text, Triangles, View3d };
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
    // Triangles: screen-space geometry.
    std::vector<DrawVertex> vertices;
    // View3d: what a camera sees in 3D, drawn into its viewport.
    View3dRef view3d;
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
