#include "engine/platform/sdl/SdlInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace engine {

namespace {

// SDL's buttons 1 left, 2 middle, 3 right; Input's 0 primary, 1 secondary, 2 middle.
int ButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

SdlInput::SdlInput(const SdlPlatform& p) : platform(p) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

std::string SdlInput::KeyName(SDL_Scancode scancode) {
    if (scancode == SDL_SCANCODE_AC_BACK) return "Escape";
    return SDL_GetScancodeName(scancode);
}

Vec2 SdlInput::FromWindow(float x, float y) const {
    float scale = platform.PixelsPerWindowUnit();
    return {x * scale, static_cast<float>(platform.ScreenHeight()) - y * scale};
}

Vec2 SdlInput::FromNormalized(float x, float y) const {
    auto width = static_cast<float>(platform.ScreenWidth());
    auto height = static_cast<float>(platform.ScreenHeight());
    return {x * width, height - y * height};
}

int SdlInput::FingerId(SDL_FingerID finger) {
    auto known = fingers.find(finger);
    if (known != fingers.end()) return known->second;
    int id = 0;
    while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& f) { return f.second == id; })) ++id;
    fingers.emplace(finger, id);
    return id;
}

int SdlInput::ReleaseFinger(SDL_FingerID finger) {
    int id = FingerId(finger);
    fingers.erase(finger);
    return id;
}

bool SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (!event.key.repeat) Input::KeyDown(KeyName(event.key.keysym.scancode));
            return true;
        case SDL_KEYUP: Input::KeyUp(KeyName(event.key.keysym.scancode)); return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            Input::MouseMove(FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = ButtonIndex(event.button.button);
            if (event.button.which == SDL_TOUCH_MOUSEID || button < 0) return true;
            Vec2 at = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN)
                Input::MouseButtonDown(button, at);
            else
                Input::MouseButtonUp(button, at);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::MouseWheel({sign * static_cast<float>(event.wheel.x), sign * static_cast<float>(event.wheel.y)});
            return true;
        }
        case SDL_FINGERDOWN:
            Input::TouchDown(FingerId(event.tfinger.fingerId), FromNormalized(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            if (fingers.count(event.tfinger.fingerId))
                Input::TouchMove(FingerId(event.tfinger.fingerId), FromNormalized(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERUP:
            if (fingers.count(event.tfinger.fingerId))
                Input::TouchUp(ReleaseFinger(event.tfinger.fingerId), FromNormalized(event.tfinger.x, event.tfinger.y));
            return true;
        default: return false;
    }
}

}  // namespace engine
