#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/ActionEvent.h"
#include "engine/ui/PointerEvents.h"

// A button that clicks on a tap and, while held, repeats an action every
// buttonEventInterval seconds (the next- and previous-note buttons run through the notes
// this way). The click comes from the pointer events and is not suppressed after repeats.
// While held, its picture is tinted as a pressed button's is.
class LongPressButton : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
    SORVANE_COMPONENT(LongPressButton)
public:
    void Fields(engine::FieldVisitor& v) override;
    // Held: adds the frame's time; past the interval, restarts the count from 0 and repeats.
    void Update() override;

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    void OnPointerClick(const engine::PointerEventData& event) override;

    static constexpr float REPEAT_INTERVAL = 0.3f;

    engine::ActionEvent<> OnButtonEvent;       // the repeat action
    engine::ActionEvent<> OnButtonClickEvent;  // the click action

private:
    void ShowPressed(bool pressed);

    float buttonEventInterval = REPEAT_INTERVAL;  // fixed; not read from scenes
    bool isMouseDown = false;
    float mouseDownTime = 0;
};
