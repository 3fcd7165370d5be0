/*
 * Turns pointer events into two actions: a click event, and a repeat event that Update raises
 * while the button is held. Press and release only set the flag and timer that Update reads.
 */
#include "app/main_scene/LongPressButton.h"

#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Graphic.h"

namespace {
constexpr engine::Color PRESSED{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};  // as a pressed Button
}

void LongPressButton::Fields(engine::FieldVisitor& v) {
    v.Field("buttonEventInterval", buttonEventInterval, {.runtime = true});
    v.Field("isMouseDown", isMouseDown, {.runtime = true});
    v.Field("mouseDownTime", mouseDownTime, {.runtime = true});
}

void LongPressButton::Update() {
    if (!isMouseDown) return;
    mouseDownTime += engine::Time::DeltaTime();
    if (mouseDownTime > buttonEventInterval) {
        // Restarts from 0 and drops the excess: with frames of 0.125 s and an interval of 0.3 s,
        // the repeat comes at 0.375 s and the next one 0.375 s later.
        mouseDownTime = 0;
        OnButtonEvent.Invoke();
    }
}

// The timer is left as it is: only a release clears it.
void LongPressButton::OnPointerDown(const engine::PointerEventData&) {
    isMouseDown = true;
    ShowPressed(true);
}

void LongPressButton::OnPointerUp(const engine::PointerEventData&) {
    mouseDownTime = 0;
    isMouseDown = false;
    ShowPressed(false);
}

void LongPressButton::ShowPressed(bool pressed) {
    if (auto* picture = GetComponent<engine::Graphic>()) picture->SetTint(pressed ? PRESSED : engine::Color::White());
}

void LongPressButton::OnPointerClick(const engine::PointerEventData&) { OnButtonClickEvent.Invoke(); }
