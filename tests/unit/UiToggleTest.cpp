#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

using engine::Toggle;
using engine::ToggleGroup;
using Strings = std::vector<std::string>;

// A list of three toggles in a group, as the pickers build them; every value change is
// written to `changes` as "name=on" / "name=off".
class UiToggleTest : public uitest::UiFixture {
protected:
    UiToggleTest() {
        engine::GameObject* list = MakeRect("List", nullptr, {0, 0}, {600, 900})->GetGameObject();
        group = list->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            std::string name = "Entry" + std::to_string(i);
            engine::GameObject* entry = MakeImage(name, list, {0, 300.0f - 300.0f * static_cast<float>(i)}, {600, 280});
            Toggle* toggle = entry->AddComponent<Toggle>();
            toggle->SetGroup(group);
            toggle->onValueChanged.AddListener(
                [this, name](bool on) { changes.push_back(name + (on ? "=on" : "=off")); });
            toggles.push_back(toggle);
        }
    }
    engine::Vec2 EntryCentre(int i) const { return {0, 300.0f - 300.0f * static_cast<float>(i)}; }
    Strings States() const {
        Strings out;
        for (const Toggle* t : toggles) out.push_back(t->IsOn() ? "on" : "off");
        return out;
    }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    Strings changes;
};

TEST_F(UiToggleTest, TurningOneOnTurnsTheOthersOff) {
    toggles[0]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(States(), (Strings{"off", "off", "on"}));
    EXPECT_EQ(changes, (Strings{"Entry0=on", "Entry0=off", "Entry2=on"}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});
}

TEST_F(UiToggleTest, ListenersRunInsideTheChange) {
    bool sawOwnValue = false, sawOthersOff = false;
    toggles[0]->SetIsOn(true);
    toggles[1]->onValueChanged.AddListener([&](bool on) {
        sawOwnValue = on && toggles[1]->IsOn();
        sawOthersOff = !toggles[0]->IsOn();
    });
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(sawOwnValue) << "SetIsOn returns only after the listener ran with the new value";
    EXPECT_TRUE(sawOthersOff) << "the other entries are off before the new one reports";
}

TEST_F(UiToggleTest, SettingTheValueItHasDoesNothing) {
    toggles[1]->SetIsOn(true);
    changes.clear();
    toggles[1]->SetIsOn(true);
    toggles[0]->SetIsOn(false);
    EXPECT_TRUE(changes.empty());
}

TEST_F(UiToggleTest, TheLastOnEntryStaysOnUnlessTheGroupAllowsSwitchOff) {
    toggles[1]->SetIsOn(true);
    changes.clear();
    Tap(EntryCentre(1));
    EXPECT_EQ(States(), (Strings{"off", "on", "off"}));
    EXPECT_EQ(changes, Strings{"Entry1=on"}) << "a tap on the entry that is on reports the on state again";

    group->SetAllowSwitchOff(true);
    changes.clear();
    Tap(EntryCentre(1));
    EXPECT_EQ(States(), (Strings{"off", "off", "off"}));
    EXPECT_EQ(changes, Strings{"Entry1=off"});
}

TEST_F(UiToggleTest, ATapOnAnotherEntrySwitchesTheChoice) {
    toggles[0]->SetIsOn(true);
    changes.clear();
    Tap(EntryCentre(2));
    EXPECT_EQ(States(), (Strings{"off", "off", "on"}));
    EXPECT_EQ(changes, (Strings{"Entry0=off", "Entry2=on"}));
}

TEST_F(UiToggleTest, WithoutNotifyTheGroupStillHoldsButNobodyHears) {
    toggles[0]->SetIsOn(true);
    changes.clear();
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (Strings{"off", "off", "on"}));
    EXPECT_TRUE(changes.empty());
}

TEST_F(UiToggleTest, TheGroupStartsWithOneEntryOnAndJoiningWhileOnTurnsTheOthersOff) {
    Frame();  // the group's Start
    EXPECT_EQ(States(), (Strings{"on", "off", "off"}));
    EXPECT_EQ(changes, Strings{"Entry0=on"});

    engine::GameObject* extra = MakeImage("Extra", group->GetGameObject(), {0, 0}, {10, 10});
    Toggle* late = extra->AddComponent<Toggle>();
    late->SetIsOnWithoutNotify(true);
    late->SetGroup(group);
    EXPECT_EQ(States(), (Strings{"off", "off", "off"}));
    EXPECT_TRUE(late->IsOn());

    late->SetGroup(nullptr);
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(late->IsOn()) << "a toggle that left the group is not switched by it";
}

TEST_F(UiToggleTest, TheCheckMarkShowsWhileOn) {
    engine::GameObject* mark = MakeImage("Check", toggles[0]->GetGameObject(), {0, 0}, {40, 40});
    auto* image = mark->GetComponent<engine::Image>();
    toggles[0]->SetGraphic(image);
    EXPECT_EQ(image->DrawnColor().a, 0);
    toggles[0]->SetIsOn(true);
    EXPECT_EQ(image->DrawnColor().a, 1);
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(image->DrawnColor().a, 0);
}

TEST_F(UiToggleTest, ADisabledToggleLeavesItsGroup) {
    toggles[0]->SetIsOn(true);
    toggles[0]->SetEnabled(false);
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[1]});
}

}  // namespace
