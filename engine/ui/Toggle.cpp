#include "engine/ui/Toggle.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Fields(FieldVisitor& v) {
    v.Field("isOn", isOn);
    Selectable::Fields(v);
    v.Field("graphic", graphic);
    v.Field("group", group);
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group.Get()) g->RegisterToggle(*this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group.Get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = group.Get()) old->UnregisterToggle(*this);
    group = newGroup;
    if (!newGroup || !IsActiveAndEnabled()) return;
    newGroup->RegisterToggle(*this);
    if (isOn) newGroup->NotifyToggleOn(*this);
}

void Toggle::SetGraphic(Graphic* g) {
    graphic = g;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn == value) return;
    isOn = value;
    ToggleGroup* g = group.Get();
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        if (isOn || (!g->AnyTogglesOn() && !g->AllowSwitchOff())) {
            isOn = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetTint(Color::White().WithAlpha(isOn ? 1.0f : 0.0f));
}

}  // namespace engine
