#include "app/ui/AspectRule.h"

#include "app/ui/ResponsiveLayout.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"

void AspectRule::VisitFound(engine::FieldVisitor& v) {
    v.Field(rectField, rect, {.runtime = true});
    v.Field("_camera", camera, {.runtime = true});
}

void AspectRule::Awake() {
    rect = dynamic_cast<engine::RectTransform*>(GetTransform());
    camera = engine::Camera::Main();
    if (rect) Capture(*rect);
}

void AspectRule::Update() {
    std::optional<float> aspect = ResponsiveLayout::Aspect(camera);
    if (rect && aspect) Apply(*rect, *aspect);
}
