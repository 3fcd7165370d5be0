#pragma once
#include "engine/ui/ActionEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A push button: a click (press and release over it) while it is interactable runs the
// click actions in onClick.
class Button : public Selectable, public IPointerClickHandler {
    SORVANE_COMPONENT(Button)
public:
    void OnPointerClick(const PointerEventData& event) override;

    ActionEvent<> onClick;
};

}  // namespace engine
