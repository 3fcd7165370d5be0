#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as seen in this frame.
struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin at the lower left
    Vec2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The keyboard, mouse and touch state of the current frame.
//
// Reading: scripts and components ask during the frame. Keys are named as SDL names them
// ("Escape", "S", "Space", "Return", "Left", "F1", ...); names match regardless of case.
// Mouse buttons: 0 primary, 1 secondary, 2 middle. Positions are screen pixels with the
// origin at the lower left corner of the screen, y growing upwards.
//
// Feeding: a backend (window events, the scripted session runner) reports what happens
// through the event calls, whenever it learns of it, and calls BeginFrame() once right
// before each frame of the world. The events are queued; BeginFrame ends the previous
// frame's "this frame" flags and applies the queued events in order. So a press and a
// release that arrive between two frames both show in the next frame (GetKeyDown and
// GetKeyUp both true, GetKey false), and the state stays the same for the whole frame.
//
// Touches: a finger that goes down and up within one frame is reported as Began in that
// frame and Ended in the next one, so that every touch is seen at least once as Began and
// once as Ended. With simulateMouseWithTouches (on by default) the first finger down also
// acts as the primary mouse button, exactly within the frame of its events, and moves the
// mouse position.
namespace Input {
// --- Reading ---
bool GetKey(std::string_view name);      // held now
bool GetKeyDown(std::string_view name);  // went down during this frame
bool GetKeyUp(std::string_view name);    // went up during this frame
bool AnyKey();                           // some key is held
bool AnyKeyDown();                       // some key went down this frame

bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vec2 MousePosition();
// How far the mouse wheel turned during this frame, in notches: x to the right, y away from
// the user (up).
Vec2 MouseScrollDelta();

int TouchCount();
const Touch& GetTouch(int index);  // 0 <= index < TouchCount()
const std::vector<Touch>& Touches();

bool SimulateMouseWithTouches();
void SetSimulateMouseWithTouches(bool value);

// --- Feeding ---
// Starts a frame: applies every event reported since the previous call.
void BeginFrame();
void KeyDown(std::string_view name);
void KeyUp(std::string_view name);
void MouseMove(Vec2 position);
void MouseButtonDown(int button, Vec2 position);
void MouseButtonUp(int button, Vec2 position);
void MouseWheel(Vec2 notches);
void TouchDown(int fingerId, Vec2 position);
void TouchMove(int fingerId, Vec2 position);
void TouchUp(int fingerId, Vec2 position);
void TouchCancel(int fingerId);

// Everything released and forgotten, queued events dropped, settings back to their
// defaults (a new world, tests).
void Reset();
}  // namespace Input

}  // namespace engine
