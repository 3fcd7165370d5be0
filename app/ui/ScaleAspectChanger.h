#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

// Keeps its rectangle's x scale at a ratio of its y scale: `_scaleAspectBelow` on screens
// narrower than `_cameraAspectThreshold` (width / height of the main camera), and
// `_scaleAscpectAbove` from it on. Older scene data names the three `_triggerAspect`,
// `_scaleBelow` and `_scaleAbove`.
class ScaleAspectChanger : public engine::Component {
    SORVANE_COMPONENT(ScaleAspectChanger)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override { Update(); }
    void Update() override;

private:
    float _cameraAspectThreshold = 1.4f;
    float _scaleAspectBelow = 0.8f;
    float _scaleAscpectAbove = 1;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::RectTransform> _rectTransform;
};
