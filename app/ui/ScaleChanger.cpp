#include "app/ui/ScaleChanger.h"

#include "app/ui/ResponsiveLayout.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"

void ScaleChanger::Fields(engine::FieldVisitor& v) {
    v.Field("_aspectThreshold", _aspectThreshold);
    v.Field("_scaleAfter", _scaleAfter);
    VisitFound(v);
    v.Field("_normalScale", _normalScale, {.runtime = true});
}

void ScaleChanger::Capture(engine::RectTransform& rect) { _normalScale = rect.LocalScale(); }

void ScaleChanger::Apply(engine::RectTransform& rect, float aspect) {
    const engine::Vec3 after{_scaleAfter, _scaleAfter, _scaleAfter};
    ResponsiveLayout::SetLocalScale(rect, aspect < _aspectThreshold ? _normalScale : after);
}
