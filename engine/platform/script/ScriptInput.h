#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

// A scripted session's pointer, keys and fingers as Input events. Screen points are pixels
// with the origin at the lower left.
class ScriptInput {
public:
    // The primary mouse button at a point (the pointer moves there first).
    void PointerDown(Vec2 screen);
    void PointerUp(Vec2 screen);
    void Key(std::string_view name, bool down);
    // The fingers on the screen from now on, by finger id in list order: the same index is
    // the same finger, moved; fingers past the end of the list are lifted (an empty list
    // lifts every finger).
    void SetTouches(const std::vector<Vec2>& points);

private:
    std::vector<Vec2> touches;  // the fingers held, by finger id
};

}  // namespace engine
