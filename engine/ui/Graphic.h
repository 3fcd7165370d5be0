#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// Base of the drawable interface elements (Image, Text): a tint colour and whether the
// element catches pointer events. Besides its own colour a graphic carries a run-time
// tint that controls (a pressed button, a toggle's check mark) apply without touching the
// colour that the scene or the app set; it is drawn as colour × tint.
class Graphic : public Component {
public:
    void Fields(FieldVisitor& v) override;

    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    Color Tint() const { return tint; }
    void SetTint(Color c) { tint = c; }
    Color DrawnColor() const { return color * tint; }

protected:
    Color color = Color::White();
    bool raycastTarget = true;

private:
    Color tint = Color::White();
};

}  // namespace engine
