#pragma once
#include <string>

#include "engine/scene/Component.h"

// The rating prompt's configuration: its five texts and the conditions under which its
// ordinary show may appear. This build has no store to rate in, so showing it only writes an
// information line; the conditions are kept for when a store exists.
class RateBox : public engine::Component {
    SORVANE_COMPONENT(RateBox)
public:
    void Fields(engine::FieldVisitor& v) override;

    void SetTexts(std::string title, std::string message, std::string rateButton, std::string postponeButton,
                  std::string rejectButton);
    // Hands the texts and the conditions to the prompt.
    void Initialize();
    // The ordinary show respects the conditions; a forced one ignores them.
    void Show(bool forced);

    int minSessionCount = 3;
    int minDaysSinceInstall = 2;
    int postponeDays = 5;
    std::string storeUrl;

private:
    std::string title, message, rateButton, postponeButton, rejectButton;
    bool initialized = false;
    int showRequests = 0;
};
