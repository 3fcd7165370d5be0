#include "app/main_scene/PickerEntry.h"

#include "app/records/PickerRecord.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "sdk/localization/Localization.h"

namespace PickerEntry {

engine::GameObject* Create(const engine::Template* prefab, engine::RectTransform* parent, const std::string& name,
                           const std::string& label, std::function<void(engine::Toggle&)> onChanged) {
    if (!prefab || !parent) {
        engine::Log::Error("A picker list has no entry template or no container");
        return nullptr;
    }
    engine::GameObject* entry = engine::World::Current().Instantiate(*prefab);
    if (!entry) return nullptr;
    entry->SetName(name);
    entry->GetTransform()->SetParent(parent, true);
    entry->GetTransform()->SetLocalScale({1, 1, 1});
    if (engine::GameObject* child = entry->Child(1))
        if (auto* text = child->GetComponent<engine::Text>()) text->SetText(label);
    if (auto* toggle = entry->GetComponent<engine::Toggle>()) {
        toggle->SetGroup(parent->GetComponent<engine::ToggleGroup>());
        engine::Ref<engine::Toggle> self(toggle);
        toggle->onValueChanged.AddListener([self, onChanged = std::move(onChanged)](bool) {
            if (self) onChanged(*self);
        });
    }
    return entry;
}

void SetToggle(const engine::Ref<engine::GameObject>& entry, bool isOn) {
    if (!entry) return;
    if (auto* toggle = entry->GetComponent<engine::Toggle>()) toggle->SetIsOn(isOn);
}

void Disable(const engine::Ref<engine::GameObject>& entry, const std::string& reasonPhrase) {
    if (!entry) return;
    if (auto* toggle = entry->GetComponent<engine::Toggle>()) toggle->SetInteractable(false);
    if (engine::GameObject* child = entry->Child(1))
        if (auto* text = child->GetComponent<engine::Text>())
            text->SetText(text->GetText() + " \u2013 " + LabelFor(reasonPhrase));
}

std::string LabelFor(const std::string& phrase) {
    std::string text = Localization::Get(phrase);
    return text.empty() ? phrase : text;
}

}  // namespace PickerEntry

void PickerRecord::SetTougleState(bool isOn) { PickerEntry::SetToggle(settingsButton, isOn); }
