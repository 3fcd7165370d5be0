#include "app/main_scene/UsageStatisticsSwitch.h"

#include "engine/ui/Toggle.h"
#include "sdk/consent/ConsentInformation.h"

void UsageStatisticsSwitch::Awake() {
    if (auto* toggle = GetComponent<engine::Toggle>())
        toggle->onValueChanged.AddListener([](bool isOn) { ConsentInformation::Current().SetUsageStatistics(isOn); });
}

void UsageStatisticsSwitch::OnEnable() {
    if (auto* toggle = GetComponent<engine::Toggle>())
        toggle->SetIsOnWithoutNotify(ConsentInformation::Current().UsageStatisticsAllowed());
}
