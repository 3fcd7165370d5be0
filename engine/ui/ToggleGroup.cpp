#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Fields(FieldVisitor& v) { v.Field("allowSwitchOff", allowSwitchOff); }

std::vector<Toggle*> ToggleGroup::Members() const {
    std::vector<Toggle*> members;
    for (const auto& ref : toggles)
        if (Toggle* t = ref.Get()) members.push_back(t);
    return members;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(toggles.begin(), toggles.end(), &toggle) == toggles.end()) toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles, [&](const Ref<Toggle>& ref) { return !ref || ref == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* other : Members()) {
        if (other == &toggle) continue;
        if (notify)
            other->SetIsOn(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    auto members = Members();
    return std::any_of(members.begin(), members.end(), [](const Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : Members())
        if (t->IsOn()) on.push_back(t);
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool allowed = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : Members()) {
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    auto members = Members();
    if (!allowSwitchOff && !members.empty() && !AnyTogglesOn()) members.front()->SetIsOn(true);
    auto on = ActiveToggles();
    for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

}  // namespace engine
