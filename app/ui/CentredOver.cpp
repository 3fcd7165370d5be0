#include "app/ui/CentredOver.h"

#include <cmath>

#include "app/ui/ResponsiveLayout.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"

void CentredOver::Fields(engine::FieldVisitor& v) {
    v.Field("_target", _target);
    v.Field("_fromAspect", _fromAspect);
    v.Field("_ownX", _ownX, {.runtime = true});
    v.Field("_camera", _camera, {.runtime = true});
}

void CentredOver::Awake() {
    if (const engine::RectTransform* own = Own()) _ownX = own->LocalPosition().x;
    _camera = engine::Camera::Main();
}

void CentredOver::Update() {
    engine::RectTransform* own = Own();
    std::optional<float> aspect = ResponsiveLayout::Aspect(_camera);
    if (!own || !_target || !aspect) return;
    const engine::Vec2 now = own->LocalPosition().XY();
    float x = _ownX;
    if (*aspect >= _fromAspect) {
        const Box target = InOwnParent(*_target), box = InOwnParent(*own);
        x = now.x + (target.low.x + target.high.x) / 2 - (box.low.x + box.high.x) / 2;
    }
    if (std::abs(x - now.x) <= PLACE_TOLERANCE) return;
    ResponsiveLayout::SetLocalXY(*own, {x, now.y});
}
