#pragma once
#include "engine/core/Vector.h"

namespace engine {

class GameObject;

// One pointer event as the event system delivers it.
struct PointerEventData {
    static constexpr int MOUSE = -1;

    int pointerId = MOUSE;         // MOUSE for the primary mouse button (and a touch acting as it), else the finger id
    Vec2 position;                 // screen pixels, origin at the lower left
    Vec2 pressPosition;            // where the pointer went down
    GameObject* target = nullptr;  // the raycast target under the pointer (null when none)
};

// Components implement these to receive pointer events. The event system raycasts the
// topmost target under the pointer and delivers each event to the handlers on that object,
// or, when it has none, on the nearest parent that has one.
//
// Down: the pointer went down over the object.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// Up: the pointer that went down over the object was released, wherever that happened.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// Click: the pointer was released over the same object it went down on.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

}  // namespace engine
