#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

// Keeps the viewport of the camera on its object on a rectangle of a canvas, so that a 3D
// view fills a place that the layout gives it whatever the screen's size. The viewport is
// the screen-aligned box around the rectangle; it follows the rectangle every frame (before
// the frame is drawn) and at creation.
class CanvasViewport : public Component {
    SORVANE_COMPONENT(CanvasViewport)
public:
    void Fields(FieldVisitor& v) override;
    void OnEnable() override { Follow(); }
    void LateUpdate() override { Follow(); }

    // Sets the camera's viewport from the rectangle now.
    void Follow();

    Ref<RectTransform> rect;
};

}  // namespace engine
