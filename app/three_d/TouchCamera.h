#pragma once
#include <array>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

// An orthographic camera moved by the fingers: one finger drags the view, two pinch to zoom
// and twist to roll it, and the world point under the fingers stays under them. A frame in
// which the two fingers lie on one pixel (no distance to divide by) only records them.
class TouchCamera : public engine::Component {
    SORVANE_COMPONENT(TouchCamera)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    void Drag(engine::Vec2 p);
    void Pinch(engine::Vec2 q0, engine::Vec2 q1);
    void Move(engine::Vec2 local);

    std::array<std::optional<engine::Vec2>, 2> oldTouchPositions;
    engine::Vec2 oldTouchVector;
    float oldTouchDistance = 0;
    engine::Ref<engine::Camera> myCamera;
};
