// The settings panel's choice of the 2D or the 3D view in the shipped main scene (the built
// models): it shows the variant on screen, and its other entry reloads the scene in the other
// variant with the instrument, the note and its fingering kept and the choice remembered, both
// ways; the entry of the variant shown reloads nothing.
#include <memory>
#include <string>

#include "MainSceneFixture.h"
#include "app/three_d/Manager3dVersion.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/ui/Toggle.h"

namespace {

using mainscene::MainSceneRig;

constexpr const char* SETTINGS = "Canvas/TopBar/Inner/Settings";
constexpr const char* PANEL = "Canvas/Safe/SettingsPanel";
const std::string CHOICE = "Canvas/Safe/SettingsPanel/Card/Rows/View/Choice/";

class ViewChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The switch reloads the main scene from the rig's assets.
        rig->world.SetSceneProvider(
            [](std::string_view name) { return engine::LoadSceneFromStore(*engine::ResourceStore::Current(), name); });
    }

    // The variant the scene shows: its marker's value and the 3D instrument built or not.
    std::string Shown() {
        Manager3dVersion* variant = Manager3dVersion::InScene();
        bool built = rig->world.ActiveScene().FindByPath("3DInstrument") != nullptr;
        if (!variant || variant->Is3D != built) return "inconsistent";
        return built ? "3D" : "2D";
    }
    // The entries of the choice that are on, as the opened panel shows them.
    std::string Chosen() {
        std::string on;
        for (const char* entry : {"2D", "3D"})
            if (rig->Get<engine::Toggle>(CHOICE + entry).IsOn()) on += entry;
        return on;
    }
    std::string Fingering() {
        return rig->CurrentNote().noteVariants[size_t(rig->Controller().CurrentVariantIndex())].holesIndexes;
    }

    std::unique_ptr<MainSceneRig> rig = mainscene::ShippedRig(mainscene::Shipped{.variant3d = true});
};

TEST_F(ViewChoiceTest, TheOtherEntrySwitchesTheVariantKeepingInstrumentNoteAndFingering) {
    ASSERT_EQ(Shown(), "3D");
    rig->Tap("Canvas/TopBar/Inner/Tabs/Fingering");
    rig->Tap("Canvas/Safe/FingeringPage/Card/List/AltoBaroque");
    rig->Controller().SetNoteByName("G5");  // three fingerings: the third is kept
    rig->Controller().NextVariant();
    rig->Controller().NextVariant();
    rig->Frame();
    ASSERT_EQ(rig->Controller().CurrentVariantIndex(), 2);
    const std::string fingering = Fingering();

    struct Step {
        const char* from;
        const char* to;
    };
    for (const Step& step : {Step{"3D", "2D"}, Step{"2D", "3D"}}) {
        SCOPED_TRACE(std::string(step.from) + " to " + step.to);
        rig->Tap(SETTINGS);
        ASSERT_TRUE(rig->Shown(PANEL));
        EXPECT_EQ(Chosen(), step.from);
        rig->Tap(CHOICE + step.to);
        rig->Frame(3);
        EXPECT_EQ(Shown(), step.to);
        EXPECT_FALSE(rig->Shown(PANEL));
        EXPECT_EQ(rig->Controller().CurrentFluteName(), "AltoBaroque");
        EXPECT_EQ(rig->CurrentNote().name, "G5");
        EXPECT_EQ(rig->Controller().CurrentVariantIndex(), 2);
        EXPECT_EQ(Fingering(), fingering);
        EXPECT_EQ(rig->SavedPreferences().GetInt(Manager3dVersion::REMEMBERED_VARIANT_KEY),
                  step.to == std::string("3D"));
        rig->Tap(SETTINGS);
        EXPECT_EQ(Chosen(), step.to);
        rig->Tap(SETTINGS);
    }
}

TEST_F(ViewChoiceTest, TheEntryOfTheVariantShownStaysOnAndReloadsNothing) {
    rig->Tap(SETTINGS);
    rig->Tap(CHOICE + "3D");
    rig->Frame(3);
    EXPECT_TRUE(rig->Shown(PANEL));  // a reloaded scene opens with the panel closed
    EXPECT_EQ(Chosen(), "3D");
}

}  // namespace
