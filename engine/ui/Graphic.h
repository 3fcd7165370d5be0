#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// Base of the drawable interface elements (Image, Text): a tint colour and whether the
// element catches pointer events.
class Graphic : public Component {
public:
    void Fields(FieldVisitor& v) override;

    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

protected:
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace engine
