#include "engine/ui/Selectable.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::Fields(FieldVisitor& v) {
    v.Field("interactable", interactable);
    v.Field("targetGraphic", targetGraphic);
    v.Field("pressedColor", pressedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("isPointerDown", isPointerDown, {.runtime = true});
}

void Selectable::OnDisable() {
    isPointerDown = false;
    ApplyTint();
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const GameObject* o = GetGameObject(); o; o = o->Parent())
        for (const CanvasGroup* group : o->GetComponents<CanvasGroup>())
            if (group->Enabled() && !group->Interactable()) return false;
    return true;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    isPointerDown = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    isPointerDown = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* graphic = TargetGraphic();
    if (!graphic) return;
    if (!IsInteractable())
        graphic->SetTint(disabledColor);
    else
        graphic->SetTint(isPointerDown ? pressedColor : Color::White());
}

}  // namespace engine
