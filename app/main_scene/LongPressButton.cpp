#include "app/main_scene/LongPressButton.h"

#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"

void LongPressButton::Fields(engine::FieldVisitor& v) {
    v.Field("buttonEventInterval", buttonEventInterval, {.runtime = true});
    v.Field("isMouseDown", isMouseDown, {.runtime = true});
    v.Field("mouseDownTime", mouseDownTime, {.runtime = true});
}

void LongPressButton::Update() {
    if (!isMouseDown) return;
    mouseDownTime += engine::Time::DeltaTime();
    if (mouseDownTime > buttonEventInterval) {
        mouseDownTime = 0;
        OnButtonEvent.Invoke();
    }
}

// The timer is left as it is: only a release clears it.
void LongPressButton::OnPointerDown(const engine::PointerEventData&) { isMouseDown = true; }

void LongPressButton::OnPointerUp(const engine::PointerEventData&) {
    mouseDownTime = 0;
    isMouseDown = false;
}

void LongPressButton::OnPointerClick(const engine::PointerEventData&) { OnButtonClickEvent.Invoke(); }
