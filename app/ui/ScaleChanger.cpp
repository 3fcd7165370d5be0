#include "app/ui/ScaleChanger.h"

#include "app/ui/ResponsiveLayout.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"

void ScaleChanger::Fields(engine::FieldVisitor& v) {
    v.Field("_aspectThreshold", _aspectThreshold);
    v.Field("_scaleAfter", _scaleAfter);
    v.Field("_rectTransform", _rectTransform, {.runtime = true});
    v.Field("_camera", _camera, {.runtime = true});
    v.Field("_normalScale", _normalScale, {.runtime = true});
}

void ScaleChanger::Awake() {
    _rectTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
    _camera = engine::Camera::Main();
    if (_rectTransform) _normalScale = _rectTransform->LocalScale();
}

void ScaleChanger::Update() {
    std::optional<float> aspect = ResponsiveLayout::Aspect(_camera);
    if (!_rectTransform || !aspect) return;
    engine::Vec3 target =
        *aspect < _aspectThreshold ? _normalScale : engine::Vec3{_scaleAfter, _scaleAfter, _scaleAfter};
    ResponsiveLayout::SetLocalScale(*_rectTransform, target);
}
