#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

// Gives its rectangle the uniform scale `_scaleAfter` on screens at least `_aspectThreshold`
// wide (width / height of the main camera), and the scale it came with below that.
class ScaleChanger : public engine::Component {
    SORVANE_COMPONENT(ScaleChanger)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override { Update(); }
    void Update() override;

private:
    float _aspectThreshold = 2;
    float _scaleAfter = 0.75f;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Camera> _camera;
    engine::Vec3 _normalScale;
};
