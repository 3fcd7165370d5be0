#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/ActionEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// An on/off control: a click while interactable flips it. Its graphic (a check mark) is
// shown while it is on. Every change of the value calls the onValueChanged listeners with
// the new value, synchronously, inside the change; SetIsOn with the value it already has
// does nothing.
//
// In a toggle group (active and enabled), turning a toggle on turns the group's other
// toggles off (with their own notifications, before this toggle's), and a group that does
// not allow switching off keeps the last toggle on: turning it off leaves it on and
// reports the on state again.
class Toggle : public Selectable, public IPointerClickHandler {
    SORVANE_COMPONENT(Toggle)
public:
    void Fields(FieldVisitor& v) override;
    void Awake() override { ShowGraphic(); }
    void OnEnable() override;
    void OnDisable() override;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* Group() const { return group.Get(); }
    // Leaves the old group and joins the new one (null: none); a toggle that is on turns
    // the new group's other toggles off.
    void SetGroup(ToggleGroup* newGroup);
    Graphic* GetGraphic() const { return graphic.Get(); }
    void SetGraphic(Graphic* g);

    void OnPointerClick(const PointerEventData& event) override;

    ActionEvent<bool> onValueChanged;

private:
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn = false;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
};

}  // namespace engine
