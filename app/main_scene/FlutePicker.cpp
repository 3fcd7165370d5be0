// The instrument picker's side of Flute: its entry in the instrument list.
#include "app/common/AnalyticsConstants.h"
#include "app/common/AnalyticsManager.h"
#include "app/main_scene/MainSceneController.h"
#include "app/main_scene/PickerEntry.h"
#include "app/records/Flute.h"
#include "engine/ui/Toggle.h"

void Flute::Initialize(const engine::Template* prefab, engine::RectTransform* parent) {
    // The listener holds the name, not this record: the list of records may move in memory.
    settingsButton =
        PickerEntry::Create(prefab, parent, name, PickerEntry::LabelFor(fullName),
                            [fluteName = name](engine::Toggle& toggle) { OnToggleValueChanged(fluteName, toggle); });
}

void Flute::OnToggleValueChanged(const std::string& fluteName, engine::Toggle& toggle) {
    if (!toggle.IsOn()) return;
    MainSceneController* controller = MainSceneController::Instance();
    if (!controller) return;
    if (controller->CurrentFluteName() != fluteName)
        AnalyticsManager::LogEvent(AnalyticsConstants::FingeringChanged, AnalyticsConstants::FingeringType, fluteName);
    controller->SetFluteByName(fluteName, true);
}
