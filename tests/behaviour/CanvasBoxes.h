#pragma once
// Boxes of a scene's rectangles on the canvas plane, for the checks of where things stand.
#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace boxes {

// A rectangle on the canvas plane, in world (canvas) units.
struct Box {
    float left, bottom, right, top;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
};

inline Box WorldBox(const engine::RectTransform& rect) {
    engine::Vec3 c[4];
    rect.GetWorldCorners(c);
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const engine::Vec3& p : c) {
        b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y), b.top = std::max(b.top, p.y);
    }
    return b;
}

inline bool Overlap(const Box& a, const Box& b) {
    const float touch = 0.5f;  // boxes that share an edge do not overlap
    return a.left < b.right - touch && b.left < a.right - touch && a.bottom < b.top - touch && b.bottom < a.top - touch;
}

inline engine::RectTransform& RectOf(engine::GameObject& o) {
    return *dynamic_cast<engine::RectTransform*>(o.GetTransform());
}

}  // namespace boxes
