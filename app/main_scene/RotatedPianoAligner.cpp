#include "app/main_scene/RotatedPianoAligner.h"

#include "app/ui/ResponsiveLayout.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"

void RotatedPianoAligner::Fields(engine::FieldVisitor& v) {
    v.Field("_piano", _piano);
    v.Field("_margin", _margin);
    v.Field("_canvas", _canvas);
}

void RotatedPianoAligner::Update() {
    if (!_piano || !_canvas) return;
    engine::RectTransform& piano = *_piano;
    const float width = (_canvas->SizeDelta().y - static_cast<float>(_margin)) / piano.LocalScale().x;
    ResponsiveLayout::SetSizeDelta(piano, {width, piano.SizeDelta().y});
}
