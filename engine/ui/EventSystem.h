#pragma once
#include <map>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {

class GameObject;
class World;

// Turns the frame's mouse and touch state (Input) into pointer events for the interface.
//
// Each frame, before Update: root canvases are sized to the screen, then every pointer
// that went down is raycast against the canvases' raycast targets: the topmost one under
// it (the one drawn last) is the target; inactive objects, disabled graphics, graphics
// without raycastTarget and graphics under a canvas group that does not block raycasts are
// passed through. Pointer down goes to the handlers on the target or its nearest parent
// with a down handler (or, without one, with a click handler): that object is the pressed
// object. When the pointer is released, pointer up goes to the pressed object wherever the
// release happens, and pointer click follows only when the release is over the same
// object (its click handler is the nearest one to the target under the release point).
//
// Pointers: the primary mouse button (which touches also press while
// Input::SimulateMouseWithTouches is on); with the simulation off, every touch is a pointer
// of its own. A press and a release within one frame give down, up and click in that frame.
class EventSystem {
public:
    // Gives the world its event system (World::State), which adds its per-frame work to the
    // world's before-update hooks; a second call does nothing. Canvases call this when they
    // wake up, so any world with a canvas gets pointer events.
    static void EnsureInstalled(World& world);

    // The topmost raycast target under a screen point (pixels, origin lower left), or null.
    // A rectangle is hit where it is drawn, rotation included.
    static GameObject* RaycastTopmost(const World& world, Vec2 screen);

    // Made by the world; use EnsureInstalled.
    explicit EventSystem(World& world);
    void ProcessFrame();

private:
    struct Press {
        Ref<GameObject> pressed;  // the object that received the down event (may be null)
        Vec2 position;
    };

    void ProcessMouse();
    void ProcessTouches();
    void PointerDown(int pointerId, Vec2 position);
    void PointerUp(int pointerId, Vec2 position, bool canceled);

    World& world;
    std::map<int, Press> presses;  // pointers that are down, by pointer id
};

}  // namespace engine
