#include "app/ui/BackdropButton.h"

void BackdropButton::OnPointerDown(const engine::PointerEventData& event) {
    pressedOnBackdrop = event.target == GetGameObject();
}

void BackdropButton::OnPointerClick(const engine::PointerEventData& event) {
    if (pressedOnBackdrop && event.target == GetGameObject()) onClick.Invoke();
    pressedOnBackdrop = false;
}
