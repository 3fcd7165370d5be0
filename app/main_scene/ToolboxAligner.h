#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

// Moves the toolbox to `_positionAfter` (its local position, the depth kept) once the screen
// is wider than `_thresholdAspect` (width / height of the main camera, strictly), and leaves
// it there: nothing happens at or below the threshold.
class ToolboxAligner : public engine::Component {
    SORVANE_COMPONENT(ToolboxAligner)
public:
    void Fields(engine::FieldVisitor& v) override;
    Requirements Needs() const override { return {.rectTransform = true}; }
    void Awake() override;
    void OnEnable() override { Update(); }
    void Update() override;

private:
    float _thresholdAspect = 1.8f;
    engine::Vec2 _positionAfter;
    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::Camera> _camera;
};
