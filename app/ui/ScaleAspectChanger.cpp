#include "app/ui/ScaleAspectChanger.h"

#include "app/common/Extensions.h"
#include "app/ui/ResponsiveLayout.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"

void ScaleAspectChanger::Fields(engine::FieldVisitor& v) {
    v.Field("_cameraAspectThreshold", _cameraAspectThreshold, {.alias = "_triggerAspect"});
    v.Field("_scaleAspectBelow", _scaleAspectBelow, {.alias = "_scaleBelow"});
    v.Field("_scaleAscpectAbove", _scaleAscpectAbove, {.alias = "_scaleAbove"});
    v.Field("_camera", _camera, {.runtime = true});
    v.Field("_rectTransform", _rectTransform, {.runtime = true});
}

void ScaleAspectChanger::Awake() {
    _camera = engine::Camera::Main();
    _rectTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
}

void ScaleAspectChanger::Update() {
    std::optional<float> aspect = ResponsiveLayout::Aspect(_camera);
    if (!_rectTransform || !aspect) return;
    engine::Vec3 scale = _rectTransform->LocalScale();
    const float ratio = *aspect < _cameraAspectThreshold ? _scaleAspectBelow : _scaleAscpectAbove;
    const float target = ratio * scale.y;
    if (ResponsiveLayout::NearlyEqual(scale.x, target)) return;
    ResponsiveLayout::WriteLocalScale(*_rectTransform, Extensions::SetX(scale, target));
}
