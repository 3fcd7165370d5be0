#pragma once
#include <SDL.h>

#include <map>
#include <string>

#include "engine/core/Vector.h"

namespace engine {

class SdlPlatform;

// Reports SDL's mouse, touch and key events to engine::Input: positions in screen pixels
// with the origin at the lower left, touch fingers as small ids (the lowest one free when
// the finger goes down), keys by SDL's names of the physical keys ("Escape", "S", ...), so
// shortcuts work on any keyboard layout. Android's back button is "Escape". SDL's own mouse
// events made from touches are ignored: Input lets touches act as the mouse itself.
class SdlInput {
public:
    explicit SdlInput(const SdlPlatform& platform);

    // Reports the event if it is an input event; says whether it was one.
    bool Handle(const SDL_Event& event);

    static std::string KeyName(SDL_Scancode scancode);

private:
    Vec2 FromWindow(float x, float y) const;      // window units, top-left origin
    Vec2 FromNormalized(float x, float y) const;  // touch coordinates 0..1
    int FingerId(SDL_FingerID finger);
    int ReleaseFinger(SDL_FingerID finger);

    const SdlPlatform& platform;
    std::map<SDL_FingerID, int> fingers;
};

}  // namespace engine
