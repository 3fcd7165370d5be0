#include "app/AppHosts.h"

#include "engine/input/Input.h"

void AppHost::PointerDown(engine::Vec2 screen) {
    engine::Input::MouseMove(screen);
    engine::Input::MouseButtonDown(0, screen);
}

void AppHost::PointerUp(engine::Vec2 screen) {
    engine::Input::MouseMove(screen);
    engine::Input::MouseButtonUp(0, screen);
}

void AppHost::Key(std::string_view name, bool down) {
    if (down)
        engine::Input::KeyDown(name);
    else
        engine::Input::KeyUp(name);
}

void AppHost::SetTouches(const std::vector<engine::Vec2>& points) {
    // Fingers keep their ids by position in the list: the same index is the same finger.
    for (size_t i = 0; i < points.size(); ++i) {
        int id = static_cast<int>(i);
        if (i < touches.size())
            engine::Input::TouchMove(id, points[i]);
        else
            engine::Input::TouchDown(id, points[i]);
    }
    for (size_t i = points.size(); i < touches.size(); ++i) engine::Input::TouchUp(static_cast<int>(i), touches[i]);
    touches = points;
}
