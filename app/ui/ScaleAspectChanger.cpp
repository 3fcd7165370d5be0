#include "app/ui/ScaleAspectChanger.h"

#include "app/common/Extensions.h"
#include "app/ui/ResponsiveLayout.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"

void ScaleAspectChanger::Fields(engine::FieldVisitor& v) {
    v.Field("_cameraAspectThreshold", _cameraAspectThreshold, {.alias = "_triggerAspect"});
    v.Field("_scaleAspectBelow", _scaleAspectBelow, {.alias = "_scaleBelow"});
    v.Field("_scaleAscpectAbove", _scaleAscpectAbove, {.alias = "_scaleAbove"});
    VisitFound(v);
}

void ScaleAspectChanger::Apply(engine::RectTransform& rect, float aspect) {
    const engine::Vec3 scale = rect.LocalScale();
    const float target = (aspect < _cameraAspectThreshold ? _scaleAspectBelow : _scaleAscpectAbove) * scale.y;
    if (!ResponsiveLayout::NearlyEqual(scale.x, target))
        ResponsiveLayout::WriteLocalScale(rect, Extensions::SetX(scale, target));
}
