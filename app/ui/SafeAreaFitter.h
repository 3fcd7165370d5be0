#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

// Keeps its rectangle, a child of the root canvas, over the canvas less the screen's safe-area
// insets at the edges it is asked to keep clear, so that what it holds stays clear of a notch,
// rounded corners and the system's bars. The rectangle has coincident anchors at the canvas's
// centre: its size is the room it gives, as the layout rules measure a canvas. It follows the
// screen every frame and writes only when the room changed.
class SafeAreaFitter : public engine::Component {
    SORVANE_COMPONENT(SafeAreaFitter)
public:
    void Fields(engine::FieldVisitor& v) override;
    Requirements Needs() const override { return {.rectTransform = true, .onePerObject = true}; }
    void Awake() override;
    void Update() override;

private:
    bool _left = true;
    bool _top = true;
    bool _right = true;
    bool _bottom = true;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::RectTransform> _rectTransform;
};
