#include "app/ui/HangUnder.h"

#include <cmath>

#include "app/ui/ResponsiveLayout.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

void HangUnder::Fields(engine::FieldVisitor& v) {
    v.Field("_target", _target);
    v.Field("_while", _while);
    v.Field("_gap", _gap);
    v.Field("_untilAspect", _untilAspect);
    v.Field("_ownPlace", _ownPlace, {.runtime = true});
    v.Field("_camera", _camera, {.runtime = true});
}

void HangUnder::Awake() {
    if (const engine::RectTransform* own = Own()) _ownPlace = own->LocalPosition().XY();
    _camera = engine::Camera::Main();
}

void HangUnder::HangFrom(engine::RectTransform* target, float untilAspect) {
    _target = target;
    _untilAspect = untilAspect;
    if (_while && _while->ActiveInHierarchy()) Update();
}

bool HangUnder::Hangs() const {
    if (_untilAspect <= 0) return true;
    std::optional<float> aspect = ResponsiveLayout::Aspect(_camera);
    return !aspect || *aspect < _untilAspect;
}

void HangUnder::Update() {
    engine::RectTransform* own = Own();
    if (!own || !_target || !_while || !_while->ActiveInHierarchy()) return;
    engine::Vec2 place = _ownPlace;
    if (Hangs()) {
        const Box target = InOwnParent(*_target), box = InOwnParent(*own);
        // The own pivot keeps its place within the own box.
        const engine::Vec2 pivotInBox = own->LocalPosition().XY() - box.low;
        place =
            engine::Vec2{(target.low.x + target.high.x) / 2 - box.Size().x / 2, target.low.y - _gap - box.Size().y} +
            pivotInBox;
    }
    const engine::Vec2 now = own->LocalPosition().XY();
    if (std::abs(place.x - now.x) <= PLACE_TOLERANCE && std::abs(place.y - now.y) <= PLACE_TOLERANCE) return;
    ResponsiveLayout::SetLocalXY(*own, place);
}
