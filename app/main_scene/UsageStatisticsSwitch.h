#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/ActionEvent.h"

// The settings panel's "Usage statistics" switch, on a toggle: it shows the consent SDK's
// statistics choice whenever it is enabled (the privacy options may have changed it) and
// stores the user's flip of it as that choice.
class UsageStatisticsSwitch : public engine::Component {
    SORVANE_COMPONENT(UsageStatisticsSwitch)
public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::ActionEvent<bool>::ListenerId listener = 0;
    engine::ActionEvent<>::ListenerId consentListener = 0;
};
