#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on: turning one on turns the others off. Unless
// allowSwitchOff is set, the group also keeps one on: at its start it turns the first
// toggle on when none is, and the toggle that is on cannot be switched off by itself.
// Toggles join through Toggle::SetGroup (or their group field) while they are enabled.
class ToggleGroup : public Component {
    SORVANE_COMPONENT(ToggleGroup)
public:
    void Fields(FieldVisitor& v) override;
    void Start() override { EnsureValidState(); }

    bool AllowSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Turns every other toggle of the group off, notifying their listeners if asked.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;  // the toggles that are on
    void SetAllTogglesOff(bool notify = true);
    // One toggle on when switching off is not allowed; never more than one.
    void EnsureValidState();

private:
    std::vector<Toggle*> Members() const;

    bool allowSwitchOff = false;
    std::vector<Ref<Toggle>> toggles;
};

}  // namespace engine
