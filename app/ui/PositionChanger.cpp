#include "app/ui/PositionChanger.h"

#include "app/ui/ResponsiveLayout.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"

void PositionChanger::Fields(engine::FieldVisitor& v) {
    v.Field("_aspectThreshold", _aspectThreshold);
    v.Field("_positionAfter", _positionAfter);
    v.Field("_ignoreX", _ignoreX);
    v.Field("_ignoreY", _ignoreY);
    VisitFound(v);
    v.Field("_normalPositon", _normalPositon, {.runtime = true});
}

void PositionChanger::Capture(engine::RectTransform& rect) { _normalPositon = rect.LocalPosition().XY(); }

void PositionChanger::Apply(engine::RectTransform& rect, float aspect) {
    const bool wide = aspect >= _aspectThreshold;
    engine::Vec2 position = rect.LocalPosition().XY();
    if (!_ignoreX) position.x = wide ? _positionAfter.x : _normalPositon.x;
    if (!_ignoreY) position.y = wide ? _positionAfter.y : _normalPositon.y;
    ResponsiveLayout::SetLocalXY(rect, position);
}
