#include "app/ui/HangUnder.h"

#include "app/ui/ResponsiveLayout.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

void HangUnder::Fields(engine::FieldVisitor& v) {
    v.Field("_target", _target);
    v.Field("_while", _while);
    v.Field("_gap", _gap);
}

void HangUnder::Update() {
    engine::RectTransform* own = Own();
    if (!own || !_target || !_while || !_while->ActiveInHierarchy()) return;
    const Box target = InOwnParent(*_target), box = InOwnParent(*own);
    // The own pivot keeps its place within the own box.
    const engine::Vec2 pivotInBox = own->LocalPosition().XY() - box.low;
    const engine::Vec2 low = {(target.low.x + target.high.x) / 2 - box.Size().x / 2,
                              target.low.y - _gap - box.Size().y};
    ResponsiveLayout::SetLocalXY(*own, low + pivotInBox);
}
