#include "app/main_scene/ToolboxAligner.h"

#include "app/ui/ResponsiveLayout.h"
#include "engine/scene/FieldVisitor.h"

void ToolboxAligner::Fields(engine::FieldVisitor& v) {
    v.Field("_thresholdAspect", _thresholdAspect);
    v.Field("_positionAfter", _positionAfter);
    VisitFound(v);
}

void ToolboxAligner::Apply(engine::RectTransform& rect, float aspect) {
    if (aspect > _thresholdAspect) ResponsiveLayout::SetLocalXY(rect, _positionAfter);
}
