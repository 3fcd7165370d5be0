#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The behaviour of the rating prompt's dialog template: its title, message and three buttons
// (rate, later, never), each reported through onAnswer.
class RateBoxDialogView : public engine::Component {
    SORVANE_COMPONENT(RateBoxDialogView)
public:
    enum class Answer { Rate, Later, Never };

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    // Writes the five texts; an empty one leaves the template's.
    void Present(const std::string& titleText, const std::string& messageText, const std::string& rateText,
                 const std::string& laterText, const std::string& neverText);

    std::function<void(Answer)> onAnswer;

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Button> rateButton;
    engine::Ref<engine::Button> postponeButton;
    engine::Ref<engine::Button> rejectButton;
};
