#include "app/ui/PositionChanger.h"

#include "app/ui/ResponsiveLayout.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"

void PositionChanger::Fields(engine::FieldVisitor& v) {
    v.Field("_aspectThreshold", _aspectThreshold);
    v.Field("_positionAfter", _positionAfter);
    v.Field("_ignoreX", _ignoreX);
    v.Field("_ignoreY", _ignoreY);
    v.Field("_rectTransform", _rectTransform, {.runtime = true});
    v.Field("_camera", _camera, {.runtime = true});
    v.Field("_normalPositon", _normalPositon, {.runtime = true});
}

void PositionChanger::Awake() {
    _rectTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
    _camera = engine::Camera::Main();
    if (_rectTransform) _normalPositon = _rectTransform->LocalPosition().XY();
}

void PositionChanger::Update() {
    std::optional<float> aspect = ResponsiveLayout::Aspect(_camera);
    if (!_rectTransform || !aspect) return;
    const bool wide = *aspect >= _aspectThreshold;
    engine::Vec2 position = _rectTransform->LocalPosition().XY();
    if (!_ignoreX) position.x = wide ? _positionAfter.x : _normalPositon.x;
    if (!_ignoreY) position.y = wide ? _positionAfter.y : _normalPositon.y;
    ResponsiveLayout::SetLocalXY(*_rectTransform, position);
}
