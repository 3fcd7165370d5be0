/*
 * Keeps one process-wide InputState that feeding functions change through a queue of closures and
 * reading functions look at directly. Each reported event becomes a lambda in the queue;
 * BeginFrame clears the one-frame flags, settles the touches left from the previous frame, then
 * runs the lambdas in the order they came. The first finger down also drives mouse button 0, by
 * way of mouseFinger, until that finger ends. Reset and the mouse simulation setting act at once,
 * outside the queue. Nothing here takes a lock, so feeding, BeginFrame and reading belong on one
 * thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

struct ButtonState {
    bool held = false;
    bool down = false;  // went down during this frame
    bool up = false;    // went up during this frame

    void Press() {
        if (held) return;  // key repeat: no second "down"
        held = true;
        down = true;
    }
    void Release() {
        // A release without a press is ignored, so `up` does not show for a button that was not
        // held, for example one still pressed down when Reset was called.
        if (!held) return;
        held = false;
        up = true;
    }
    void NextFrame() { down = up = false; }
};

// A touch that began and ended within one frame: the end is shown in the next frame.
struct DeferredEnd {
    int fingerId;
    Vec2 position;
    TouchPhase phase;  // Ended or Canceled
};

constexpr int MOUSE_BUTTONS = 3;

struct InputState {
    std::unordered_map<std::string, ButtonState> keys;  // by lower-case name
    std::array<ButtonState, MOUSE_BUTTONS> mouse;
    Vec2 mousePosition;
    Vec2 scrollDelta;
    std::vector<Touch> touches;
    std::vector<DeferredEnd> deferredEnds;
    std::optional<int> mouseFinger;  // the finger acting as the primary mouse button
    bool simulateMouseWithTouches = true;
    std::vector<std::function<void()>> queued;  // events reported since the last BeginFrame
};

InputState& State() {
    static InputState state;
    return state;
}

std::string KeyName(std::string_view name) {
    std::string lower(name);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 become where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Looks up without inserting, so asking for a key that was never reported gives null and does not
// grow the map.
const ButtonState* FindKey(std::string_view name) {
    auto& keys = State().keys;
    auto it = keys.find(KeyName(name));
    return it == keys.end() ? nullptr : &it->second;
}

const ButtonState* MouseButton(int button) {
    if (button < 0 || button >= MOUSE_BUTTONS) return nullptr;
    return &State().mouse[static_cast<size_t>(button)];
}

Touch* FindTouch(int fingerId) {
    auto& touches = State().touches;
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches.end() ? nullptr : &*it;
}

void MoveTouchTo(Touch& touch, Vec2 position) {
    // Adds to the delta, so several moves in one frame sum up: x going from 10 to 15 and then to
    // 12 gives 5 - 3 = 2.
    touch.deltaPosition += position - touch.position;
    touch.position = position;
}

void EndTouch(int fingerId, Vec2 position, TouchPhase phase) {
    auto& s = State();
    Touch* touch = FindTouch(fingerId);
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return;
    // The mouse button is released before the deferral below, so a quick tap shows button 0 down
    // and up in the same frame although the touch itself ends one frame later.
    if (s.mouseFinger == fingerId) {
        s.mousePosition = position;
        s.mouse[0].Release();
        s.mouseFinger.reset();
    }
    if (touch->phase == TouchPhase::Began) {
        s.deferredEnds.push_back({fingerId, position, phase});
        return;
    }
    MoveTouchTo(*touch, position);
    touch->phase = phase;
}

// While an end is waiting, the touch still has the phase Began, so the phase alone cannot tell
// that the finger has already left.
bool IsDeferred(int fingerId) {
    const auto& ends = State().deferredEnds;
    return std::any_of(ends.begin(), ends.end(), [&](const DeferredEnd& e) { return e.fingerId == fingerId; });
}

void Queue(std::function<void()> event) { State().queued.push_back(std::move(event)); }

void ApplyMouseButton(int button, Vec2 position, bool down) {
    if (button < 0 || button >= MOUSE_BUTTONS) return;
    auto& s = State();
    s.mousePosition = position;
    auto& state = s.mouse[static_cast<size_t>(button)];
    if (down)
        state.Press();
    else
        state.Release();
}

void ApplyTouchDown(int fingerId, Vec2 position) {
    auto& s = State();
    if (FindTouch(fingerId)) {
        if (IsDeferred(fingerId)) return;  // already down and up this frame; keep that record
        // The id is reused (a finished touch still shown this frame): the new touch replaces it.
        std::erase_if(s.touches, [&](const Touch& t) { return t.fingerId == fingerId; });
    }
    s.touches.push_back({fingerId, position, {}, TouchPhase::Began});
    // One finger at a time acts as the mouse; a second finger does not take over while the first
    // is still down.
    if (s.simulateMouseWithTouches && !s.mouseFinger) {
        s.mouseFinger = fingerId;
        s.mousePosition = position;
        s.mouse[0].Press();
    }
}

void ApplyTouchMove(int fingerId, Vec2 position) {
    auto& s = State();
    Touch* touch = FindTouch(fingerId);
    if (!touch || IsDeferred(fingerId) || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled)
        return;
    MoveTouchTo(*touch, position);
    // A new touch keeps Began even if it moves in its first frame, since otherwise readers would
    // miss its start.
    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
    if (s.mouseFinger == fingerId) s.mousePosition = position;
}

}  // namespace

bool Input::GetKey(std::string_view name) {
    const ButtonState* key = FindKey(name);
    return key && key->held;
}

bool Input::GetKeyDown(std::string_view name) {
    const ButtonState* key = FindKey(name);
    return key && key->down;
}

bool Input::GetKeyUp(std::string_view name) {
    const ButtonState* key = FindKey(name);
    return key && key->up;
}

// Looks at keys only; mouse buttons do not count.
bool Input::AnyKey() {
    const auto& keys = State().keys;
    return std::any_of(keys.begin(), keys.end(), [](const auto& entry) { return entry.second.held; });
}

bool Input::AnyKeyDown() {
    const auto& keys = State().keys;
    return std::any_of(keys.begin(), keys.end(), [](const auto& entry) { return entry.second.down; });
}

bool Input::GetMouseButton(int button) {
    const ButtonState* b = MouseButton(button);
    return b && b->held;
}

bool Input::GetMouseButtonDown(int button) {
    const ButtonState* b = MouseButton(button);
    return b && b->down;
}

bool Input::GetMouseButtonUp(int button) {
    const ButtonState* b = MouseButton(button);
    return b && b->up;
}

Vec2 Input::MousePosition() { return State().mousePosition; }

Vec2 Input::MouseScrollDelta() { return State().scrollDelta; }

int Input::TouchCount() { return static_cast<int>(State().touches.size()); }

// An index out of range, negative ones included, makes at() throw std::out_of_range.
const Touch& Input::GetTouch(int index) { return State().touches.at(static_cast<size_t>(index)); }

const std::vector<Touch>& Input::Touches() { return State().touches; }

bool Input::SimulateMouseWithTouches() { return State().simulateMouseWithTouches; }

// Matters for the next touch down that is applied. A finger already acting as the mouse goes on
// doing so until it ends, because moves and ends look only at mouseFinger.
void Input::SetSimulateMouseWithTouches(bool value) { State().simulateMouseWithTouches = value; }

void Input::BeginFrame() {
    auto& s = State();
    for (auto& entry : s.keys) entry.second.NextFrame();
    for (auto& button : s.mouse) button.NextFrame();
    s.scrollDelta = {};
    // Finished touches have been visible for a frame by now. They must go before the loop below,
    // which would turn them into Stationary ones.
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& touch : s.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    // Comes after the loop above, which would wipe the end's phase and movement, and before the
    // queued events, so that a touch down reusing the id finds a finished touch and replaces it.
    for (const auto& end : s.deferredEnds) {
        Touch* touch = FindTouch(end.fingerId);
        if (!touch) continue;
        MoveTouchTo(*touch, end.position);
        touch->phase = end.phase;
    }
    s.deferredEnds.clear();
    std::vector<std::function<void()>> events;
    // Taking the queue out first means that an event reported while the loop runs waits for the
    // next frame and cannot invalidate the iteration.
    events.swap(s.queued);
    for (auto& event : events) event();
}

void Input::KeyDown(std::string_view name) {
    // The lambda owns a copy of the name, because the caller's string_view may be gone by the time
    // BeginFrame runs it.
    Queue([key = KeyName(name)] { State().keys[key].Press(); });
}

void Input::KeyUp(std::string_view name) {
    Queue([key = KeyName(name)] { State().keys[key].Release(); });
}

void Input::MouseMove(Vec2 position) {
    Queue([=] { State().mousePosition = position; });
}

void Input::MouseButtonDown(int button, Vec2 position) {
    Queue([=] { ApplyMouseButton(button, position, true); });
}

void Input::MouseButtonUp(int button, Vec2 position) {
    Queue([=] { ApplyMouseButton(button, position, false); });
}

void Input::MouseWheel(Vec2 notches) {
    Queue([=] { State().scrollDelta += notches; });
}

void Input::TouchDown(int fingerId, Vec2 position) {
    Queue([=] { ApplyTouchDown(fingerId, position); });
}

void Input::TouchMove(int fingerId, Vec2 position) {
    Queue([=] { ApplyTouchMove(fingerId, position); });
}

void Input::TouchUp(int fingerId, Vec2 position) {
    Queue([=] { EndTouch(fingerId, position, TouchPhase::Ended); });
}

void Input::TouchCancel(int fingerId) {
    Queue([=] {
        // The position is looked up when the event runs, so moves queued before the cancel are
        // included.
        if (Touch* touch = FindTouch(fingerId)) EndTouch(fingerId, touch->position, TouchPhase::Canceled);
    });
}

void Input::Reset() { State() = InputState{}; }

}  // namespace engine
