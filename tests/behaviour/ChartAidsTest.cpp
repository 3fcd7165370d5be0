// What helps a newcomer read the shipped chart: the legend's button switches the hole numbers
// on, which stand beside their markers on every instrument and give way to the piano; the
// piano's C keys carry their octave as the staff writes it, in the current convention; black
// keys show their two spellings on two lines.
#include <gtest/gtest.h>

#include "MainSceneFixture.h"
#include "app/main_scene/HoleNumbers.h"
#include "app/main_scene/KeyProperty.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* LEGEND = "Canvas/Safe/Content/Legend/Panel";
constexpr const char* NUMBERS = "Canvas/Safe/Content/HoleNumbers/Layer";

// The shown labels of the hole numbers with their screen points.
std::vector<std::pair<std::string, engine::Vec2>> ShownNumbers(mainscene::MainSceneRig& rig) {
    std::vector<std::pair<std::string, engine::Vec2>> shown;
    engine::Transform* layer = rig.Object(NUMBERS).GetTransform();
    for (size_t i = 0; i < layer->ChildCount(); ++i) {
        engine::GameObject* label = layer->GetChild(i)->GetGameObject();
        if (label->ActiveInHierarchy())
            shown.emplace_back(label->GetComponent<engine::Text>()->GetText(), rig.ScreenPoint(*label));
    }
    return shown;
}

// The text of a key's child of that name (keys share their names, so not by path).
std::string ChildText(const KeyProperty& key, const std::string& name) {
    const engine::Transform* t = key.GetTransform();
    for (size_t i = 0; i < t->ChildCount(); ++i)
        if (engine::GameObject* child = t->GetChild(i)->GetGameObject(); child->Name() == name)
            return child->GetComponent<engine::Text>()->GetText();
    ADD_FAILURE() << key.noteName << " has no " << name;
    return {};
}

TEST(ChartAidsTest, TheLegendSwitchesHoleNumbersBesideTheirMarkers) {
    auto rig = mainscene::ShippedRig();
    EXPECT_TRUE(rig->Shown(LEGEND));
    EXPECT_TRUE(ShownNumbers(*rig).empty()) << "off until asked for";
    rig->Tap(std::string(LEGEND) + "/Numbers");
    for (const char* flute : {"SopranoBaroque", "TinWhistleD"}) {
        SCOPED_TRACE(flute);
        rig->Controller().SetFluteByName(flute, true);
        rig->Frame();
        const auto& holes = rig->Output().holes;
        auto numbers = ShownNumbers(*rig);
        ASSERT_EQ(numbers.size(), holes.size());
        for (size_t i = 0; i < holes.size(); ++i) {
            EXPECT_EQ(numbers[i].first, std::to_string(i));
            engine::Vec2 marker = rig->ScreenPoint(*holes[i]);
            EXPECT_NEAR(numbers[i].second.y, marker.y, 1.0f) << "hole " << i;
            EXPECT_GT(std::abs(numbers[i].second.x - marker.x), 20.0f) << "beside, not on, hole " << i;
            EXPECT_LT(std::abs(numbers[i].second.x - marker.x), 90.0f) << "hole " << i;
        }
    }
    rig->Tap("Canvas/TopBar/Inner/Tabs/Piano");
    EXPECT_FALSE(rig->Shown(LEGEND)) << "the piano panel takes the legend's place";
    EXPECT_TRUE(ShownNumbers(*rig).empty()) << "the picture is hidden, and its numbers";
    rig->Tap("Canvas/TopBar/Inner/Tabs/Piano");
    rig->Tap(std::string(LEGEND) + "/Numbers");
    EXPECT_TRUE(ShownNumbers(*rig).empty());
}

// The legend and the first start's hint are about the chart: where the chart could not be
// loaded, the message stands alone.
TEST(ChartAidsTest, TheLegendAndTheHintShowOnlyWithAChart) {
    for (bool missing : {false, true}) {
        auto rig = mainscene::ShippedRig({.chartMissing = missing});
        EXPECT_EQ(rig->Shown("Canvas/Safe/DataError"), missing);
        EXPECT_EQ(rig->Shown(LEGEND), !missing) << (missing ? "no chart" : "the chart");
        EXPECT_EQ(rig->Shown("Canvas/Safe/Content/BtnFlute/TurnHint/Panel"), !missing)
            << (missing ? "no chart" : "the chart");
    }
}

TEST(ChartAidsTest, CKeysShowTheirWrittenOctaveAndBlackKeysBothSpellings) {
    auto rig = mainscene::ShippedRig();  // the baroque soprano, C5 to D7, written an octave lower
    auto octaves = [&] {
        std::map<int, std::string> marks;
        for (const auto& key : rig->Keyboard().WhiteKeys())
            if (std::string mark = ChildText(*key, "Octave"); !mark.empty()) marks[key->midiKey] = mark;
        return marks;
    };
    EXPECT_EQ(octaves(), (std::map<int, std::string>{{72, "C4"}, {84, "C5"}, {96, "C6"}}));
    const KeyProperty& cSharp = *rig->Keyboard().BlackKeys().front();
    EXPECT_EQ(ChildText(cSharp, "Label"), "C\u266F\nD\u266D");
    rig->Controller().SetNamingByName("European");
    EXPECT_EQ(octaves(), (std::map<int, std::string>{{72, "Do4"}, {84, "Do5"}, {96, "Do6"}}));
    EXPECT_EQ(ChildText(cSharp, "Label"), "Do\u266F\nRe\u266D");
}

}  // namespace
