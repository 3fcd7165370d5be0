#pragma once
#include <string>
#include <vector>

#include "engine/core/FrameTask.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "sdk/rating/RateBoxDialogView.h"

// The rating prompt: its five texts, the conditions of its ordinary show (RatingConditions
// keeps the counts across runs) and its dialog. The ordinary show appears only after
// minSessionCount sessions and minDaysSinceInstall days since the first start, not within
// postponeDays of a "later", and never again after "rate" or "never"; a forced show ignores
// the conditions. Either waits while another dialog is open or one of `waitWhileActive` is
// active (the app's own pages), so that the prompt never covers them. "Rate" opens storeUrl.
class RateBox : public engine::Component {
    SORVANE_COMPONENT(RateBox)
public:
    static constexpr const char* TEMPLATE = "Templates/RateBoxDialog";

    void Fields(engine::FieldVisitor& v) override;

    void SetTexts(std::string title, std::string message, std::string rateButton, std::string postponeButton,
                  std::string rejectButton);
    // Hands the texts and the conditions to the prompt.
    void Initialize();
    void Show(bool forced);
    bool IsShown() const { return static_cast<bool>(dialog); }

    int minSessionCount = 3;
    int minDaysSinceInstall = 2;
    int postponeDays = 5;
    std::string storeUrl;
    std::vector<engine::Ref<engine::GameObject>> waitWhileActive;

private:
    engine::FrameTask ShowWhenFree();
    bool SomethingInTheWay() const;
    void Open();
    void Answered(RateBoxDialogView::Answer answer);

    std::string title, message, rateButton, postponeButton, rejectButton;
    bool initialized = false;
    int showRequests = 0;
    bool waiting = false;
    engine::Ref<engine::GameObject> dialog;
};
