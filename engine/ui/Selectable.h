#pragma once
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// Base of the controls the user presses (Button, Toggle): whether it reacts, and the tint
// it puts on its target graphic while pressed or not interactable. Without a target
// graphic set, the graphic on its own object is the target.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void Fields(FieldVisitor& v) override;
    void Update() override { ApplyTint(); }
    void OnDisable() override;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Its own flag, and no enabled canvas group on or above it forbids interaction.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { targetGraphic = graphic; }
    bool IsPressed() const { return isPointerDown; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    Selectable() = default;

private:
    void ApplyTint();

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 0.5f};
    bool isPointerDown = false;
};

}  // namespace engine
