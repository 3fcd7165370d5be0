// The settings menu of the shipped main scene: opening and closing with the settings button and
// its pointer, help and privacy options leaving the menu closed, the privacy-options button's
// visibility decided at the first frame and on each opening (and never brought back), the
// usage-statistics switch and the interface language.
#include <gtest/gtest.h>

#include <fstream>

#include "ServicesRig.h"
#include "app/common/InterfaceLanguage.h"
#include "app/main_scene/SettingsMenu.h"
#include "engine/ui/Toggle.h"
#include "sdk/localization/Localization.h"

using services::ServicesRig;

namespace {

const std::string BUTTON = "Canvas/TopBar/Inner/Settings";
const std::string PANEL = "Canvas/Safe/SettingsPanel";
const std::string ROWS = "Canvas/Safe/SettingsPanel/Card/Rows/";
const std::string SWITCH = ROWS + "Statistics/Switch";

class SettingsMenuTest : public ::testing::Test {
protected:
    // The main scene with the consent as the update left it (a form answered in the EEA).
    void Start(ConsentRegion region, bool updated = true) {
        rig.reset();
        rig = std::make_unique<ServicesRig>(region);
        if (updated) {
            rig->Consent().Update({}, nullptr);
            rig->Frame(2);
            rig->Consent().StoreFormAnswer(true, true);
        }
        rig->StartScene();
        rig->Frame();
    }
    SettingsMenu& Menu() { return rig->Get<SettingsMenu>("SettingsMenu"); }
    bool PrivacyShown() { return rig->Object(ROWS + "Privacy").ActiveSelf(); }
    int Count(const std::string& event) {
        auto names = rig->EventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), event));
    }

    std::unique_ptr<ServicesRig> rig;
};

TEST_F(SettingsMenuTest, TheSettingsButtonOpensAndClosesThePanelWithItsPointer) {
    Start(ConsentRegion::EEA);
    EXPECT_FALSE(rig->Shown(PANEL));
    rig->Tap(BUTTON);
    EXPECT_TRUE(Menu().IsSettingsPanelActive());
    EXPECT_TRUE(rig->Shown(BUTTON + "/Pointer"));
    rig->Tap(BUTTON);
    EXPECT_FALSE(rig->Shown(PANEL));
    EXPECT_FALSE(rig->Shown(BUTTON + "/Pointer"));
    EXPECT_EQ(Count("settings_button_click"), 2);
    rig->Tap(BUTTON);
    rig->Tap("Canvas/Safe/SettingsPanel/Card/Close");
    EXPECT_FALSE(rig->Shown(PANEL));
    EXPECT_EQ(Count("settings_button_click"), 3);  // the close button sends nothing
}

TEST_F(SettingsMenuTest, ShowingAnOpenPanelOrHidingAClosedOneChangesNothing) {
    Start(ConsentRegion::EEA);
    Menu().HideSettings();
    EXPECT_FALSE(rig->Shown(PANEL));
    Menu().ShowSettings();
    ASSERT_TRUE(PrivacyShown());
    rig->Object(ROWS + "Privacy").SetActive(false);  // a state that only a re-evaluation would touch
    rig->Consent().Reset();
    Menu().ShowSettings();
    EXPECT_TRUE(rig->Shown(PANEL));
    EXPECT_FALSE(PrivacyShown());
    rig->Object(ROWS + "Privacy").SetActive(true);
    Menu().ShowSettings();  // still open: the button is not re-evaluated
    EXPECT_TRUE(PrivacyShown());
}

TEST_F(SettingsMenuTest, ThePrivacyOptionsButtonShowsOnlyWhereRequiredAndNeverComesBack) {
    struct Case {
        const char* name;
        ConsentRegion region;
        bool updated;
        bool shown;
    };
    const Case cases[] = {{"required", ConsentRegion::EEA, true, true},
                          {"unknown (no update yet)", ConsentRegion::EEA, false, false},
                          {"not required", ConsentRegion::Other, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.region, c.updated);
        rig->Tap(BUTTON);
        EXPECT_EQ(PrivacyShown(), c.shown);
        if (c.shown) continue;
        // It becomes required later: the button stays hidden.
        rig->Tap(BUTTON);
        rig->RestartConsent(ConsentRegion::EEA);
        rig->Consent().Update({}, nullptr);
        rig->Frame(2);
        ASSERT_EQ(rig->Consent().GetPrivacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Required);
        rig->Tap(BUTTON);
        EXPECT_FALSE(PrivacyShown());
    }
}

TEST_F(SettingsMenuTest, HelpOpensThePageOfTheLanguageAndPrivacyOpensTheForm) {
    Start(ConsentRegion::EEA);
    rig->Tap(BUTTON);
    rig->Tap(ROWS + "Help");
    EXPECT_FALSE(rig->Shown(PANEL));
    ASSERT_EQ(rig->platform.OpenedUrls().size(), 1u);
    EXPECT_EQ(rig->platform.OpenedUrls()[0], Localization::Get("HelpLink"));
    const auto& help = rig->Events().back();
    EXPECT_EQ(help.name, "survey_button_click");
    EXPECT_EQ(help.properties.at("language"), "English");

    rig->Tap(BUTTON);
    rig->Tap(ROWS + "Privacy");
    EXPECT_FALSE(rig->Shown(PANEL));
    EXPECT_EQ(rig->Events().back().name, "gdpr_button_click");
    rig->Frame();
    EXPECT_TRUE(rig->DialogOpen("PrivacyOptionsForm"));
    rig->Tap("Dialogs/PrivacyOptionsForm/Card/Close");
    EXPECT_EQ(rig->LogCount("Privacy form opened successfully."), 1);
}

TEST_F(SettingsMenuTest, TheStatisticsSwitchShowsAndStoresTheConsentsChoice) {
    Start(ConsentRegion::EEA);
    rig->Tap(BUTTON);
    auto& toggle = rig->Get<engine::Toggle>(SWITCH);
    EXPECT_TRUE(toggle.IsOn());
    rig->Tap(SWITCH);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(rig->Consent().UsageStatisticsAllowed());
    rig->RestartConsent(ConsentRegion::EEA);
    EXPECT_FALSE(rig->Consent().UsageStatisticsAllowed());
    // The privacy options change it while the panel is closed; the switch shows it when it opens.
    rig->Tap(BUTTON);
    ASSERT_FALSE(rig->Shown(PANEL));
    rig->Consent().StoreFormAnswer(false, true);
    rig->Tap(BUTTON);
    EXPECT_TRUE(rig->Get<engine::Toggle>(SWITCH).IsOn());
}

TEST_F(SettingsMenuTest, ALanguageChosenInTheSettingsIsKeptAndApplied) {
    Start(ConsentRegion::Other);
    rig->Tap(BUTTON);
    EXPECT_TRUE(rig->Get<engine::Toggle>(ROWS + "Languages/English").IsOn());
    EXPECT_EQ(rig->TextOf(ROWS + "Languages/German/Label"), "Deutsch");
    rig->Tap(ROWS + "Languages/German");
    EXPECT_EQ(Localization::CurrentLanguageName(), "German");
    EXPECT_EQ(InterfaceLanguage::Stored(rig->DataDirectory()), "German");
    EXPECT_EQ(Localization::Get("SettingsTitle"), "Einstellungen");
}

TEST_F(SettingsMenuTest, TheShownLanguageTappedAgainStaysChosenAndReloadsNothing) {
    Start(ConsentRegion::Other);
    rig->Tap(BUTTON);
    rig->Tap(ROWS + "Languages/English");
    EXPECT_TRUE(rig->Shown(PANEL)) << "a reload would have closed the panel";
    EXPECT_TRUE(rig->Get<engine::Toggle>(ROWS + "Languages/English").IsOn());
    EXPECT_EQ(InterfaceLanguage::Stored(rig->DataDirectory()), "");
}

}  // namespace
