// The naming picker's side of NamingConventionProperty: its entry in the naming list.
#include "app/common/AnalyticsConstants.h"
#include "app/common/AnalyticsManager.h"
#include "app/main_scene/MainSceneController.h"
#include "app/main_scene/PickerEntry.h"
#include "app/records/NamingConventionProperty.h"
#include "engine/ui/Toggle.h"

void NamingConventionProperty::Initialize(const engine::Template* prefab, engine::RectTransform* parent) {
    // The listener holds the name, not this record: the list of records may move in memory.
    settingsButton = PickerEntry::Create(
        prefab, parent, name, PickerEntry::LabelFor(name),
        [conventionName = name](engine::Toggle& toggle) { OnToggleValueChanged(conventionName, toggle); });
}

void NamingConventionProperty::OnToggleValueChanged(const std::string& conventionName, engine::Toggle& toggle) {
    if (!toggle.IsOn()) return;
    MainSceneController* controller = MainSceneController::Instance();
    if (!controller) return;
    if (controller->CurrentNamingConvention() != conventionName)
        AnalyticsManager::LogEvent(AnalyticsConstants::NamingChanged, AnalyticsConstants::NamingType, conventionName);
    controller->SetNamingByName(conventionName);
}
