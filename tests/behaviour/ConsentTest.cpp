// Consent: the consent SDK's statuses and forms through AdsConsentController, as a first start
// in the EEA, a later start with a stored choice and a start elsewhere see them; a form closed
// without an answer; the privacy options; a reset and a damaged file; where consent is asked.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "ServicesRig.h"
#include "engine/ui/Toggle.h"
#include "sdk/consent/ConsentRegions.h"
#include "sdk/consent/ConsentStore.h"

using services::ServicesRig;

namespace {

// The two dialogs have parts with the same names, such as Close and Purposes/Save, so the prefix
// decides which form a tap reaches.
const std::string FORM = "Dialogs/ConsentForm/Card/";
const std::string PRIVACY = "Dialogs/PrivacyOptionsForm/Card/";

// What GatherConsent reported: nothing yet, or once with a message or none.
struct Completion {
    // A count and not a flag, so that a callback run twice is noticed as well as one that never
    // ran.
    int calls = 0;
    std::optional<std::string> message;
    // The callback keeps a pointer to this object. The Completion must therefore stay where it is,
    // neither moved nor destroyed, until the gathering has reported.
    AdsConsentController::Completion Callback() {
        return [this](std::optional<std::string> m) {
            ++calls;
            message = std::move(m);
        };
    }
};

// Holds one services world and the controller under test. Tests that need another region or a
// fresh start replace the rig, while RestartConsent stands for the next start within the same rig.
class ConsentTest : public ::testing::Test {
protected:
    // Creates the controller on first use, in the world of whichever rig is current. A test can
    // thus swap the rig first, or clear the reference, and then gets a controller in the new
    // world.
    AdsConsentController& Controller() {
        if (!controller) {
            engine::GameObject* object = rig->world.CreateObject("Consent");
            controller = object->AddComponent<AdsConsentController>();
        }
        return *controller.Get();
    }
    // A first start's consent gathering up to the form (or the answer).
    void Gather(Completion& done) {
        Controller().GatherConsent(done.Callback());
        // Two frames bring up the form or, when there is nothing to ask, let the callback run; the
        // tests read the outcome only after them.
        rig->Frame(2);
    }

    // Declared before the controller reference, so it is destroyed after it: the reference goes
    // first, then the world it points into.
    std::unique_ptr<ServicesRig> rig = std::make_unique<ServicesRig>(ConsentRegion::EEA);
    engine::Ref<AdsConsentController> controller;
};

TEST_F(ConsentTest, AFirstStartInTheEeaAsksAndTheAnswerAllowsAdsFromThenOn) {
    struct Case {
        const char* name;
        std::vector<std::string> taps;
        bool personalizedAds, usageStatistics;
    };
    // The purpose switches start off: saving them untouched allows neither purpose, and one tap on
    // UsageStatistics allows that one alone.
    const Case cases[] = {
        {"accept", {FORM + "Choices/Accept"}, true, true},
        {"reject", {FORM + "Choices/Reject"}, false, false},
        {"options, statistics only",
         {FORM + "Choices/Options", FORM + "Purposes/UsageStatistics/Switch", FORM + "Purposes/Save"},
         false,
         true},
        {"options, nothing", {FORM + "Choices/Options", FORM + "Purposes/Save"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference belongs to the old world, so it is cleared before that world goes.
        // Assigning a new rig without the reset would build the second world while the first still
        // existed.
        controller = nullptr;
        rig.reset();  // one world at a time
        rig = std::make_unique<ServicesRig>(ConsentRegion::EEA);
        // The status passes through three values in each case: Unknown before gathering, Required
        // while the form waits, and Obtained after any answer, a refusal included.
        EXPECT_EQ(rig->Consent().GetConsentStatus(), ConsentStatus::Unknown);
        EXPECT_FALSE(Controller().CanRequestAds());
        Completion done;
        Gather(done);
        EXPECT_EQ(rig->LogIndex("Gathering consent."), 0);
        ASSERT_TRUE(rig->DialogOpen("ConsentForm"));
        EXPECT_EQ(rig->Consent().ShownForm(), "consent");
        EXPECT_EQ(rig->Consent().GetConsentStatus(), ConsentStatus::Required);
        EXPECT_TRUE(Controller().IsPrivacyOptionsRequired());
        EXPECT_EQ(done.calls, 0);  // the form is still open
        // Until there is an answer, statistics count as refused.
        EXPECT_FALSE(rig->Consent().UsageStatisticsAllowed());
        for (const std::string& tap : c.taps) rig->Tap(tap);
        EXPECT_EQ(done.calls, 1);
        EXPECT_EQ(done.message, std::nullopt);
        EXPECT_FALSE(rig->DialogOpen("ConsentForm"));
        EXPECT_EQ(rig->Consent().GetConsentStatus(), ConsentStatus::Obtained);
        EXPECT_TRUE(Controller().CanRequestAds());  // personalised or not
        EXPECT_EQ(rig->Consent().PersonalizedAdsAllowed(), c.personalizedAds);
        EXPECT_EQ(rig->Consent().UsageStatisticsAllowed(), c.usageStatistics);

        // The next start knows at once, asks nothing and answers without a form.
        rig->RestartConsent(ConsentRegion::EEA);
        EXPECT_TRUE(Controller().CanRequestAds());
        EXPECT_EQ(rig->Consent().UsageStatisticsAllowed(), c.usageStatistics);
        // A separate record starts again at 0, so a count of 1 proves that the second gathering
        // reported too.
        Completion again;
        Gather(again);
        EXPECT_EQ(again.calls, 1);
        EXPECT_EQ(again.message, std::nullopt);
        EXPECT_FALSE(rig->DialogOpen("ConsentForm"));
    }
}

// Closing the form reports completion without a message, just as an answer does. A caller cannot
// tell the two apart from the callback and has to ask CanRequestAds.
TEST_F(ConsentTest, AFormClosedWithoutAnAnswerStoresNothingAndTheNextStartAsksAgain) {
    Completion done;
    Gather(done);
    rig->Tap(FORM + "Close");
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(done.message, std::nullopt);
    EXPECT_EQ(rig->Consent().GetConsentStatus(), ConsentStatus::Required);
    EXPECT_FALSE(Controller().CanRequestAds());
    EXPECT_FALSE(rig->Consent().UsageStatisticsAllowed());

    rig->RestartConsent(ConsentRegion::EEA);
    EXPECT_FALSE(Controller().CanRequestAds());
    Completion again;
    Gather(again);
    EXPECT_TRUE(rig->DialogOpen("ConsentForm"));
}

TEST_F(ConsentTest, OutsideTheEeaNothingIsAskedAndStatisticsRunUntilSwitchedOff) {
    // The fixture starts in the EEA. No controller exists yet, so only the rig has to be replaced.
    rig.reset();
    rig = std::make_unique<ServicesRig>(ConsentRegion::Other);
    Completion done;
    Gather(done);
    EXPECT_EQ(done.calls, 1);
    EXPECT_FALSE(rig->DialogOpen("ConsentForm"));
    EXPECT_EQ(rig->Consent().GetConsentStatus(), ConsentStatus::NotRequired);
    EXPECT_FALSE(Controller().IsPrivacyOptionsRequired());
    EXPECT_TRUE(Controller().CanRequestAds());
    EXPECT_TRUE(rig->Consent().UsageStatisticsAllowed());
    EXPECT_TRUE(rig->Consent().PersonalizedAdsAllowed());
    // Set directly on the consent SDK, without a form; the restart that follows shows that the
    // refusal is stored and outweighs the region's default of allowed.
    rig->Consent().SetUsageStatistics(false);
    rig->RestartConsent(ConsentRegion::Other);
    EXPECT_FALSE(rig->Consent().UsageStatisticsAllowed());
    EXPECT_TRUE(Controller().CanRequestAds());  // the stored status of the last update
}

TEST_F(ConsentTest, WithoutACallbackTheRunIsWellFormed) {
    // Both the gathering and the privacy form accept a null callback, and the answer still takes
    // effect without anyone being told.
    Controller().GatherConsent(nullptr);
    rig->Frame(2);
    ASSERT_TRUE(rig->DialogOpen("ConsentForm"));
    rig->Tap(FORM + "Choices/Accept");
    EXPECT_TRUE(Controller().CanRequestAds());
    Controller().ShowPrivacyOptionsForm(nullptr);
    rig->Frame();
    rig->Tap(PRIVACY + "Close");
    EXPECT_FALSE(rig->DialogOpen("PrivacyOptionsForm"));
}

TEST_F(ConsentTest, ThePrivacyOptionsShowTheStoredChoiceAndChangeIt) {
    Completion done;
    Gather(done);
    rig->Tap(FORM + "Choices/Accept");
    // Unlike ShowPrivacyOptionsForm, this takes no callback; its result is read from the log
    // instead.
    Controller().OpenPrivacyOptions();
    rig->Frame();
    EXPECT_TRUE(rig->LogIndex("Showing privacy options form.") >= 0);
    ASSERT_TRUE(rig->DialogOpen("PrivacyOptionsForm"));
    EXPECT_EQ(rig->Consent().ShownForm(), "privacyOptions");
    // Reads the switch afresh on each call. It works only while the privacy form is open.
    auto isOn = [&](const std::string& purpose) {
        return rig->Get<engine::Toggle>(PRIVACY + "Purposes/" + purpose + "/Switch").IsOn();
    };
    EXPECT_TRUE(isOn("PersonalizedAds"));
    EXPECT_TRUE(isOn("UsageStatistics"));
    // A second form while this one is open fails, and OpenPrivacyOptions logs why.
    Controller().OpenPrivacyOptions();
    rig->Frame();
    // The refused call leaves the first form open and usable, since the taps below still go to it.
    EXPECT_EQ(rig->LogCount("Failed to show consent privacy form with error: A consent form is already shown."), 1);

    // Accepting had turned both purposes on, so this tap switches personalised ads off and leaves
    // statistics as they were.
    rig->Tap(PRIVACY + "Purposes/PersonalizedAds/Switch");
    rig->Tap(PRIVACY + "Purposes/Save");
    // Counted after the save. The refused second call logged a failure, so the single success
    // belongs to the first form.
    EXPECT_EQ(rig->LogCount("Privacy form opened successfully."), 1);
    EXPECT_FALSE(rig->Consent().PersonalizedAdsAllowed());
    EXPECT_TRUE(rig->Consent().UsageStatisticsAllowed());
    // Refusing personalisation does not stop ads from being requested; it only changes which kind
    // is allowed.
    EXPECT_TRUE(Controller().CanRequestAds());
    rig->RestartConsent(ConsentRegion::EEA);
    EXPECT_FALSE(rig->Consent().PersonalizedAdsAllowed());
}

TEST_F(ConsentTest, AResetForgetsTheStoredStateAndADamagedFileAsksAgain) {
    Completion done;
    Gather(done);
    rig->Tap(FORM + "Choices/Accept");
    const auto file = rig->DataDirectory() / ConsentStore::FILE_NAME;
    // Without this, the file's absence after the reset would prove nothing, as it might never have
    // been written.
    ASSERT_TRUE(std::filesystem::exists(file));
    Controller().ResetConsentInformation();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(rig->Consent().GetConsentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(Controller().CanRequestAds());
    EXPECT_FALSE(rig->Consent().UsageStatisticsAllowed());

    // The text breaks off after a key, so it cannot be parsed although it already says Obtained;
    // that word must not count as consent. The temporary stream closes at the end of the
    // statement, so the text is on disk before the restart reads it.
    std::ofstream(file) << "{\"status\": \"Obtained\", \"answeredAt\": ";  // torn
    rig->RestartConsent(ConsentRegion::EEA);
    EXPECT_TRUE(rig->log.ContainsSubstring(engine::LogLevel::Warning, "will be asked for again"));
    // An unreadable file counts as no stored answer, so ads stay off until the form has been
    // answered again.
    EXPECT_FALSE(Controller().CanRequestAds());
    Completion again;
    Gather(again);
    EXPECT_TRUE(rig->DialogOpen("ConsentForm"));
}

TEST(ConsentRegionsTest, ConsentIsAskedInTheEeaTheUkAndSwitzerlandAndWhereTheCountryIsUnknown) {
    struct Case {
        const char* locale;
        const char* country;  // null: none
        ConsentRegion region;
    };
    // The country follows "_" or "-" in either case, so "fr-ca" gives CA, and an encoding or
    // modifier is cut off, so "de_CH.UTF-8@euro" gives CH. "German_Germany.1252" has a word where
    // a two-letter code is expected and "de" has no country at all; both give none, and none is
    // treated like the EEA.
    const Case cases[] = {
        {"de_DE.UTF-8", "DE", ConsentRegion::EEA},   {"fr_FR", "FR", ConsentRegion::EEA},
        {"en_GB.UTF-8", "GB", ConsentRegion::EEA},   {"de_CH.UTF-8@euro", "CH", ConsentRegion::EEA},
        {"nb_NO.UTF-8", "NO", ConsentRegion::EEA},   {"is_IS", "IS", ConsentRegion::EEA},
        {"el_GR.UTF-8", "GR", ConsentRegion::EEA},   {"en-IE", "IE", ConsentRegion::EEA},
        {"en_US.UTF-8", "US", ConsentRegion::Other}, {"ru_RU.UTF-8", "RU", ConsentRegion::Other},
        {"zh_CN.UTF-8", "CN", ConsentRegion::Other}, {"fr-ca", "CA", ConsentRegion::Other},
        {"es_MX", "MX", ConsentRegion::Other},       {"C", nullptr, ConsentRegion::EEA},
        {"POSIX", nullptr, ConsentRegion::EEA},      {"", nullptr, ConsentRegion::EEA},
        {"de", nullptr, ConsentRegion::EEA},         {"German_Germany.1252", nullptr, ConsentRegion::EEA},
    };
    for (const Case& c : cases) {
        auto country = ConsentRegions::CountryOfLocale(c.locale);
        EXPECT_EQ(country, c.country ? std::optional<std::string>(c.country) : std::nullopt) << c.locale;
        EXPECT_EQ(ConsentRegions::OfLocale(c.locale), c.region) << c.locale;
    }
    EXPECT_EQ(ConsentRegions::Parse("EEA"), ConsentRegion::EEA);
    EXPECT_EQ(ConsentRegions::Parse("OTHER"), ConsentRegion::Other);
    // The names are matched exactly, so lower case is not recognised and yields no region instead
    // of a default.
    EXPECT_EQ(ConsentRegions::Parse("eea"), std::nullopt);
}

}  // namespace
