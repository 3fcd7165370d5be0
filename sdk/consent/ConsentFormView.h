#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

// The behaviour of a consent dialog's template: its buttons and switches, set in the template.
// The consent form shows its explanation until "Options" swaps it for the switches, which start
// off (nothing is allowed before the user says so). The privacy-options form has no accept,
// reject or options button and shows its switches from the start, set to the stored choice.
class ConsentFormView : public engine::Component {
    SORVANE_COMPONENT(ConsentFormView)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    // Runs once when the form closes (ConsentForm sets it).
    std::function<void()> onClosed;

    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Button> rejectButton;
    engine::Ref<engine::Button> optionsButton;
    engine::Ref<engine::GameObject> messagePanel;  // the explanation, which the switches replace
    engine::Ref<engine::GameObject> optionsPanel;  // the switches and "Save choices"
    engine::Ref<engine::Toggle> personalizedAdsToggle;
    engine::Ref<engine::Toggle> usageStatisticsToggle;
    engine::Ref<engine::Button> saveButton;
    engine::Ref<engine::Button> closeButton;

private:
    void ShowOptions(bool shown);
    void Answer(bool personalizedAds, bool usageStatistics);
    void Close();
};
