#include "engine/platform/script/ScriptInput.h"

#include "engine/input/Input.h"

namespace engine {

void ScriptInput::PointerDown(Vec2 screen) {
    Input::MouseMove(screen);
    Input::MouseButtonDown(0, screen);
}

void ScriptInput::PointerUp(Vec2 screen) {
    Input::MouseMove(screen);
    Input::MouseButtonUp(0, screen);
}

void ScriptInput::Key(std::string_view name, bool down) {
    if (down)
        Input::KeyDown(name);
    else
        Input::KeyUp(name);
}

void ScriptInput::SetTouches(const std::vector<Vec2>& points) {
    for (size_t i = 0; i < points.size(); ++i) {
        int id = static_cast<int>(i);
        if (i < touches.size())
            Input::TouchMove(id, points[i]);
        else
            Input::TouchDown(id, points[i]);
    }
    for (size_t i = points.size(); i < touches.size(); ++i) Input::TouchUp(static_cast<int>(i), touches[i]);
    touches = points;
}

}  // namespace engine
