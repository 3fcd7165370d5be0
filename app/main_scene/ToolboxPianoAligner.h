#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine

// Moves the current-note label and the variants panel to their own places while the piano
// panel is shown on a screen whose aspect (width / height of the main camera) lies strictly
// between `_fromAspect` and `_toAspect`, and back to the local positions they had at the first
// frame otherwise (the depth kept).
class ToolboxPianoAligner : public engine::Component {
    SORVANE_COMPONENT(ToolboxPianoAligner)
public:
    void Fields(engine::FieldVisitor& v) override;
    Requirements Needs() const override { return {.rectTransform = true}; }
    void Start() override;
    void Update() override;

private:
    bool PianoArrangement() const;
    void Place(engine::RectTransform* rect, engine::Vec2 ifPiano, engine::Vec2 normal) const;

    engine::Ref<engine::GameObject> _piano;
    float _fromAspect = 1.666f;
    float _toAspect = 1.8f;
    engine::Ref<engine::RectTransform> _txtCurrentNote;
    engine::Vec2 _txtCurrentNotePositionIfPiano;
    engine::Ref<engine::RectTransform> _variantsPanel;
    engine::Vec2 _variantsPanelPositionIfPiano;
    engine::Vec2 _txtCurrentNoteNormalPosition;
    engine::Vec2 _variantsPanelNormalPosition;
    engine::Ref<engine::Camera> _camera;
};
