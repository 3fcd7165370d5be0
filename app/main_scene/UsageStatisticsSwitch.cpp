#include "app/main_scene/UsageStatisticsSwitch.h"

#include "engine/ui/Toggle.h"
#include "sdk/consent/ConsentInformation.h"

void UsageStatisticsSwitch::Awake() {
    if (auto* toggle = GetComponent<engine::Toggle>())
        listener = toggle->onValueChanged.AddListener(
            [](bool isOn) { ConsentInformation::Current().SetUsageStatistics(isOn); });
    engine::Ref<UsageStatisticsSwitch> self(this);
    consentListener = ConsentInformation::Current().onChanged.AddListener([self] {
        if (self && self->IsActiveAndEnabled()) self->OnEnable();
    });
}

void UsageStatisticsSwitch::OnEnable() {
    if (auto* toggle = GetComponent<engine::Toggle>())
        toggle->SetIsOnWithoutNotify(ConsentInformation::Current().UsageStatisticsAllowed());
}

void UsageStatisticsSwitch::OnDestroy() { ConsentInformation::Current().onChanged.RemoveListener(consentListener); }
