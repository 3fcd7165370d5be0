#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

// Moves its rectangle to another local position on screens at least `_aspectThreshold` wide
// (width / height of the main camera) and back below it, one coordinate at a time unless that
// coordinate is ignored. The position it came with is the normal one.
class PositionChanger : public engine::Component {
    SORVANE_COMPONENT(PositionChanger)
public:
    void Fields(engine::FieldVisitor& v) override;
    Requirements Needs() const override { return {.rectTransform = true}; }
    void Awake() override;
    void OnEnable() override { Update(); }
    void Update() override;

private:
    float _aspectThreshold = 2;
    engine::Vec2 _positionAfter;
    bool _ignoreX = false;
    bool _ignoreY = false;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Camera> _camera;
    engine::Vec2 _normalPositon;
};
