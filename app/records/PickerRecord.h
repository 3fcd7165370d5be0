#pragma once
#include "engine/core/Ref.h"

// The engine types of a picker entry, for the records' entry functions.
namespace engine {
class GameObject;
class RectTransform;
class Template;
class Toggle;
}  // namespace engine

// A record that the app shows as an entry of a picker list (an instrument, a naming
// convention). The entry is run-time only: no document, copy or dump sees it. The entry's
// behaviour lives in the app (app/main_scene/PickerEntry.cpp).
class PickerRecord {
public:
    // Switches the entry's toggle; a change notifies its listeners and its group at once.
    void SetTougleState(bool isOn);

    const engine::Ref<engine::GameObject>& SettingsButton() const { return settingsButton; }

protected:
    engine::Ref<engine::GameObject> settingsButton;
};
