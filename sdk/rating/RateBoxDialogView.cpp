#include "sdk/rating/RateBoxDialogView.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace {

void SetLabel(engine::Text* text, const std::string& value) {
    if (text && !value.empty()) text->SetText(value);
}

// The label on a button's child "Label".
engine::Text* LabelOf(engine::Button* button) {
    engine::GameObject* label = button ? button->GetGameObject()->FindChild("Label") : nullptr;
    return label ? label->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void RateBoxDialogView::Fields(engine::FieldVisitor& v) {
    v.Field("title", title);
    v.Field("message", message);
    v.Field("rateButton", rateButton);
    v.Field("postponeButton", postponeButton);
    v.Field("rejectButton", rejectButton);
}

void RateBoxDialogView::Awake() {
    auto bind = [this](engine::Ref<engine::Button>& button, Answer answer) {
        if (button)
            button->onClick.AddListener([this, answer] {
                if (onAnswer) onAnswer(answer);
            });
    };
    bind(rateButton, Answer::Rate);
    bind(postponeButton, Answer::Later);
    bind(rejectButton, Answer::Never);
}

void RateBoxDialogView::Present(const std::string& titleText, const std::string& messageText,
                                const std::string& rateText, const std::string& laterText,
                                const std::string& neverText) {
    SetLabel(title.Get(), titleText);
    SetLabel(message.Get(), messageText);
    SetLabel(LabelOf(rateButton.Get()), rateText);
    SetLabel(LabelOf(postponeButton.Get()), laterText);
    SetLabel(LabelOf(rejectButton.Get()), neverText);
}
