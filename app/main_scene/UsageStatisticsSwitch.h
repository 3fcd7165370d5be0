#pragma once
#include "engine/scene/Component.h"

// The settings panel's "Usage statistics" switch, on a toggle: it shows the consent SDK's
// statistics choice whenever it is enabled (the panel opens; the privacy options, which close
// the panel first, may have changed it) and stores the user's flip of it as that choice.
class UsageStatisticsSwitch : public engine::Component {
    SORVANE_COMPONENT(UsageStatisticsSwitch)
public:
    void Awake() override;
    void OnEnable() override;
};
