#include "app/main_scene/ToolboxAligner.h"

#include "app/ui/ResponsiveLayout.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"

void ToolboxAligner::Fields(engine::FieldVisitor& v) {
    v.Field("_thresholdAspect", _thresholdAspect);
    v.Field("_positionAfter", _positionAfter);
    v.Field("_rect", _rect, {.runtime = true});
    v.Field("_camera", _camera, {.runtime = true});
}

void ToolboxAligner::Awake() {
    _rect = dynamic_cast<engine::RectTransform*>(GetTransform());
    _camera = engine::Camera::Main();
}

void ToolboxAligner::Update() {
    std::optional<float> aspect = ResponsiveLayout::Aspect(_camera);
    if (!_rect || !aspect || !(*aspect > _thresholdAspect)) return;
    ResponsiveLayout::SetLocalXY(*_rect, _positionAfter);
}
