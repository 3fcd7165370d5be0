#include "app/main_scene/ToolboxPianoAligner.h"

#include "app/ui/ResponsiveLayout.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

void ToolboxPianoAligner::Fields(engine::FieldVisitor& v) {
    v.Field("_piano", _piano);
    v.Field("_fromAspect", _fromAspect);
    v.Field("_toAspect", _toAspect);
    v.Field("_txtCurrentNote", _txtCurrentNote);
    v.Field("_txtCurrentNotePositionIfPiano", _txtCurrentNotePositionIfPiano);
    v.Field("_variantsPanel", _variantsPanel);
    v.Field("_variantsPanelPositionIfPiano", _variantsPanelPositionIfPiano);
    v.Field("_txtCurrentNoteNormalPosition", _txtCurrentNoteNormalPosition, {.runtime = true});
    v.Field("_variantsPanelNormalPosition", _variantsPanelNormalPosition, {.runtime = true});
    v.Field("_camera", _camera, {.runtime = true});
}

void ToolboxPianoAligner::Start() {
    if (_txtCurrentNote) _txtCurrentNoteNormalPosition = _txtCurrentNote->LocalPosition().XY();
    if (_variantsPanel) _variantsPanelNormalPosition = _variantsPanel->LocalPosition().XY();
    _camera = engine::Camera::Main();
}

bool ToolboxPianoAligner::PianoArrangement() const {
    std::optional<float> aspect = ResponsiveLayout::Aspect(_camera);
    return _piano && _piano->ActiveInHierarchy() && aspect && _fromAspect < *aspect && *aspect < _toAspect;
}

void ToolboxPianoAligner::Place(engine::RectTransform* rect, engine::Vec2 ifPiano, engine::Vec2 normal) const {
    if (rect) ResponsiveLayout::SetLocalXY(*rect, PianoArrangement() ? ifPiano : normal);
}

void ToolboxPianoAligner::Update() {
    Place(_txtCurrentNote.Get(), _txtCurrentNotePositionIfPiano, _txtCurrentNoteNormalPosition);
    Place(_variantsPanel.Get(), _variantsPanelPositionIfPiano, _variantsPanelNormalPosition);
}
