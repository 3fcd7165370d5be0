#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Vector.h"

namespace engine {

class GameObject;

// What a scripted session needs from the running app: frames, input, pictures, state.
// Screen points are pixels with the origin at the lower left.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    virtual void RunFrames(int frames) = 0;
    virtual double FrameSeconds() const = 0;
    virtual void PointerDown(Vec2 screen) = 0;
    virtual void PointerUp(Vec2 screen) = 0;
    virtual void Key(std::string_view name, bool down) = 0;
    // The fingers on the screen from now on (an empty list lifts every finger).
    virtual void SetTouches(const std::vector<Vec2>& points) = 0;
    virtual bool Screenshot(const std::string& path) = 0;
    virtual Json Dump() = 0;
    // Where the object appears on the screen (the centre of its rectangle); none if it has
    // no place on the screen.
    virtual std::optional<Vec2> ScreenPointOf(GameObject& object) = 0;
};

}  // namespace engine
