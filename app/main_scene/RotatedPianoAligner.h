#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

// Makes the piano panel, turned by a quarter turn in the scene, span the canvas height less
// `_margin`: every frame its width becomes (canvas height - margin) / its x scale, its height
// stays. A zero x scale skips the frame.
class RotatedPianoAligner : public engine::Component {
    SORVANE_COMPONENT(RotatedPianoAligner)
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override { Update(); }
    void Update() override;

private:
    engine::Ref<engine::RectTransform> _piano;
    int _margin = 200;
    engine::Ref<engine::RectTransform> _canvas;
};
