#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/ActionEvent.h"
#include "engine/ui/PointerEvents.h"

// The backdrop behind a card (a picker page's dimmed screen): a tap on the backdrop itself,
// pressed and released there, runs onClick; a tap on the card or on anything else over the
// backdrop does not, though its events pass through the backdrop's object.
class BackdropButton : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler {
    SORVANE_COMPONENT(BackdropButton)
public:
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData&) override {}
    void OnPointerClick(const engine::PointerEventData& event) override;

    engine::ActionEvent<> onClick;

private:
    bool pressedOnBackdrop = false;
};
