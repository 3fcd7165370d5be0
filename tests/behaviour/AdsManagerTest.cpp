// Ads: the ads manager's start-up order with and without a stored consent, the banner routine
// that waits for the SDK, a banner shown at the bottom right and opening its feature (and out of
// sight while the keyboard has its corner), the load failures, a failed initialization that is
// retried, and interstitials.
#include <gtest/gtest.h>

#include <fstream>

#include "ServicesRig.h"
#include "app/main_scene/HouseAdLinks.h"
#include "app/main_scene/OutputController.h"
#include "engine/scene/RectTransform.h"
#include "sdk/ads/MobileAds.h"

using services::ServicesRig;

namespace {

const std::string ACCEPT = "Dialogs/ConsentForm/Card/Choices/Accept";

class AdsManagerTest : public ::testing::Test {
protected:
    // The init scene's start: its ads manager's first frame, then the frames of the SDK's answers.
    AdsManager& StartAds(int frames = 4) {
        AdsManager& ads = rig->MakeAdsObjects();
        rig->Frame(frames);
        return ads;
    }
    // A stored choice, as an earlier run left it.
    void EarlierRunAccepted() {
        rig->Consent().Update({}, nullptr);
        rig->Frame(2);
        rig->Consent().StoreFormAnswer(true, true);
        rig->RestartConsent(ConsentRegion::EEA);
    }
    std::string Product() const { return MobileAds::ProductName(); }
    int Requests() const { return rig->AdsState()["requests"].get<int>(); }

    std::unique_ptr<ServicesRig> rig = std::make_unique<ServicesRig>(ConsentRegion::EEA);
};

TEST_F(AdsManagerTest, AFirstStartRequestsNoAdBeforeTheChoiceAndShowsTheBannerAfterIt) {
    AdsManager& ads = StartAds();
    ads.ShowBanner(true);  // as the main scene does at its start
    rig->Frame(30);
    ASSERT_TRUE(rig->DialogOpen("ConsentForm"));
    EXPECT_EQ(rig->LogIndex(Product() + " gathering consent."), 0);
    EXPECT_EQ(rig->LogIndex(Product() + " Initializing."), -1);
    EXPECT_EQ(Requests(), 0);
    EXPECT_TRUE(rig->AdsState()["banner"].is_null());

    rig->Tap(ACCEPT);
    EXPECT_GE(rig->LogIndex(Product() + " consent updated: Obtained"), 0);
    EXPECT_GT(rig->LogIndex(Product() + " Initializing."), rig->LogIndex(Product() + " consent updated: Obtained"));
    rig->Frame(6);
    EXPECT_GE(rig->LogIndex(Product() + " initialization complete."), 0);
    EXPECT_EQ(rig->LogCount("Requesting Banner Ad."), 1);
    EXPECT_EQ(rig->LogCount("OnBannerAdLoaded event received"), 1);
    EXPECT_EQ(Requests(), 1);
    engine::Json banner = rig->AdsState()["banner"];
    EXPECT_EQ(banner["shown"], true);
    EXPECT_EQ(banner["position"], "BottomRight");
    EXPECT_EQ(banner["size"], engine::Json::array({300, 60}));

    // At the bottom right of the screen, inside it, 600 x 120 canvas units.
    engine::GameObject& drawn = rig->Object("HouseAds/HouseAdBanner");
    EXPECT_TRUE(drawn.ActiveInHierarchy());
    auto* rect = dynamic_cast<engine::RectTransform*>(drawn.GetTransform());
    engine::Vec3 corners[4];
    rect->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x - corners[0].x, 600, 0.01);
    EXPECT_NEAR(corners[2].y - corners[0].y, 120, 0.01);
    EXPECT_NEAR(corners[2].x, 540 - 16, 0.01);   // the canvas is 1080 wide, centred
    EXPECT_NEAR(corners[0].y, -960 + 16, 0.01);  // and 1920 high

    // Inside the safe area: a home bar's inset lifts it, a side notch's moves it in.
    rig->platform.SetSafeAreaInsets({.right = 44, .bottom = 102});
    rig->Frame();
    rect->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x, 540 - 16 - 44, 0.01);
    EXPECT_NEAR(corners[0].y, -960 + 16 + 102, 0.01);
    EXPECT_NEAR(corners[2].y - corners[0].y, 120, 0.01);
}

TEST_F(AdsManagerTest, WithAStoredConsentInitializationIsRequestedBeforeGatheringAndOnlyOnce) {
    EarlierRunAccepted();
    StartAds(6);
    int initializing = rig->LogIndex(Product() + " Initializing.");
    ASSERT_GE(initializing, 0);
    EXPECT_LT(initializing, rig->LogIndex(Product() + " gathering consent."));
    EXPECT_EQ(rig->LogCount(Product() + " Initializing."), 1);  // the consent callback's own does nothing
    EXPECT_GE(rig->LogIndex(Product() + " consent updated: Obtained"), 0);
    EXPECT_FALSE(rig->DialogOpen("ConsentForm"));
    EXPECT_GE(rig->LogIndex(Product() + " initialization complete."), 0);
}

TEST_F(AdsManagerTest, TwoWaitingShowsMakeOneBannerAndAShowBeforeInitializationRequestsOneAnyway) {
    EarlierRunAccepted();
    AdsManager& ads = rig->MakeAdsObjects();
    ads.ShowBanner(true);
    ads.ShowBanner(true);
    rig->Frame(10);
    EXPECT_EQ(rig->LogCount("Requesting Banner Ad."), 1);
    EXPECT_EQ(rig->LogCount("OnBannerAdLoaded event received"), 1);
    EXPECT_EQ(Requests(), 1);
    // Hide, then show again: the same banner.
    ads.HideBanner();
    EXPECT_EQ(rig->AdsState()["banner"]["shown"], false);
    ads.ShowBanner(false);
    EXPECT_EQ(rig->AdsState()["banner"]["shown"], true);
    EXPECT_EQ(rig->LogCount("Requesting Banner Ad."), 1);

    // In a new world without a choice yet: a show that does not wait requests a banner, and
    // the SDK, not initialized, serves none.
    rig.reset();
    rig = std::make_unique<ServicesRig>(ConsentRegion::EEA);
    AdsManager& early = rig->MakeAdsObjects();
    early.ShowBanner(false);
    rig->Frame(2);
    EXPECT_EQ(rig->LogCount("Requesting Banner Ad."), 1);
    EXPECT_EQ(
        rig->LogCount("OnBannerAdFailedToLoad event received with message: " + Product() + " is not initialized."), 1);
    EXPECT_EQ(Requests(), 0);
}

TEST_F(AdsManagerTest, WithoutConsentTheBannerRoutineKeepsWaiting) {
    AdsManager& ads = StartAds();
    ads.ShowBanner(true);
    rig->Tap("Dialogs/ConsentForm/Card/Close");  // no answer: no ads in this run
    rig->Frame(120);
    EXPECT_GE(rig->LogIndex(Product() + " consent updated: Required"), 0);
    EXPECT_EQ(rig->LogIndex(Product() + " Initializing."), -1);
    EXPECT_EQ(rig->LogCount("Requesting Banner Ad."), 0);
    EXPECT_EQ(Requests(), 0);
}

TEST_F(AdsManagerTest, BannersThatCannotLoadSayWhy) {
    struct Case {
        const char* name;
        const char* inventory;  // null: the shipped one
        std::string bannerUnit;
        std::string message;
    };
    const std::string unit = "ha-app-pub-7316400000000001/1000000001";
    const Case cases[] = {
        {"empty inventory",
         R"({"productName": "Sorvane House Ads", "units": [{"id": ")"
         "ha-app-pub-7316400000000001/1000000001\", \"format\": \"banner\"}]}",
         unit, "No fill: the inventory has no banner ads."},
        {"broken inventory", R"({"productName": "Sorvane House Ads", "banners": [{"name": "x"}]})", unit,
         "The inventory cannot be used: an entry of \"banners\" has no \"title\""},
        {"unit of another form", nullptr, "ca-app-pub-3940256099942544/6300978111",
         "Invalid ad unit id 'ca-app-pub-3940256099942544/6300978111'."},
        {"interstitial unit", nullptr, "ha-app-pub-7316400000000001/2000000001",
         "The ad unit ha-app-pub-7316400000000001/2000000001 serves no banner ads."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.reset();
        rig = std::make_unique<ServicesRig>(ConsentRegion::Other);
        if (c.inventory) rig->WriteAsset("Json/house_ads.json", c.inventory);
        AdsManager& ads = rig->MakeAdsObjects();
        ads.BANNER_ANDROID = c.bannerUnit;
        ads.ShowBanner(true);
        rig->Frame(10);
        EXPECT_EQ(rig->LogCount("OnBannerAdFailedToLoad event received with message: " + c.message), 1)
            << ::testing::PrintToString(rig->LogTexts());
        EXPECT_EQ(Requests(), 0);
        EXPECT_EQ(rig->AdsState()["banner"]["loaded"], false);
    }
}

TEST_F(AdsManagerTest, AFailedStartUpInitializationIsRetriedWhenTheConsentAnswers) {
    rig.reset();
    rig = std::make_unique<ServicesRig>(ConsentRegion::Other);
    rig->Consent().Update({}, nullptr);  // an earlier run: no consent needed here
    rig->Frame(2);
    rig->RestartConsent(ConsentRegion::Other);
    rig->RemoveAsset("Json/house_ads.json");
    AdsManager& ads = rig->MakeAdsObjects();
    ads.ShowBanner(true);
    rig->Frame(2);  // the start-up attempt fails before the consent has answered
    EXPECT_TRUE(rig->log.Contains(engine::LogLevel::Error, "House Ads initialization failed."));
    EXPECT_EQ(rig->LogCount("House Ads consent updated: NotRequired"), 0);
    rig->WriteAsset("Json/house_ads.json", R"({"productName": "House Ads"})");
    rig->Frame(2);
    EXPECT_EQ(rig->LogCount("House Ads consent updated: NotRequired"), 1);
    EXPECT_EQ(rig->LogCount("House Ads Initializing."), 2);
    EXPECT_EQ(rig->LogCount("House Ads initialization complete."), 1);
    rig->Frame(2);
    // The banner routine went on: this inventory has no banner units.
    EXPECT_EQ(rig->LogCount("Requesting Banner Ad."), 1);
}

TEST_F(AdsManagerTest, ATappedBannerOpensItsFeatureAndPersonalisedAdsLeaveItOutNextTime) {
    struct Case {
        ConsentRegion region;  // elsewhere ads are personalised unless refused; here nothing was chosen
        std::vector<std::string> next;
    };
    const Case cases[] = {{ConsentRegion::Other, {"tinWhistle", "solfege", "tinWhistle"}},
                          {ConsentRegion::EEA, {"tinWhistle", "solfege", "piano"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.region));
        rig.reset();
        rig = std::make_unique<ServicesRig>(c.region);
        rig->EditDocument("Json/house_ads", [](engine::Json& ads) { ads["bannerRefreshSeconds"] = 1; });
        if (c.region == ConsentRegion::EEA) EarlierRunAccepted(), rig->Consent().StoreFormAnswer(false, false);
        MobileAds::SetLinkHandler(HouseAdLinks::Open);
        rig->MakeAdsObjects();
        rig->StartScene();  // whose controller asks for the banner
        rig->Frame(8);
        ASSERT_EQ(rig->AdsState()["banner"]["ad"], "piano");
        EXPECT_FALSE(rig->Output().IsPianoShown());
        rig->Tap("HouseAds/HouseAdBanner");
        EXPECT_TRUE(rig->Output().IsPianoShown());
        // The keyboard takes the banner's corner: the banner keeps out of sight, never over a key.
        EXPECT_FALSE(rig->Object("HouseAds/HouseAdBanner").ActiveInHierarchy());
        // The banner's next ads, a second apart: personalised, the tried piano is left out.
        std::vector<std::string> shown;
        for (int i = 0; i < 3; ++i) {
            rig->Frame(60);
            shown.push_back(rig->AdsState()["banner"]["ad"].get<std::string>());
        }
        EXPECT_EQ(shown, c.next);
        EXPECT_EQ(rig->AdsState()["banner"]["personalized"], c.region == ConsentRegion::Other);
        EXPECT_EQ(rig->LogCount("Requesting Banner Ad."), 1);
        EXPECT_EQ(rig->LogCount("OnBannerAdLoaded event received"), 4);
        rig->Tap("Canvas/TopBar/Inner/Tabs/Piano");
        EXPECT_FALSE(rig->Output().IsPianoShown());
        EXPECT_TRUE(rig->Object("HouseAds/HouseAdBanner").ActiveInHierarchy());
    }
}

TEST_F(AdsManagerTest, AnInterstitialLoadsShowsFullScreenAndLoadsAnotherWhenClosed) {
    EarlierRunAccepted();
    AdsManager& ads = StartAds(6);
    ads.ShowInterstitial();
    EXPECT_EQ(rig->LogCount("Interstitial ad is not ready yet"), 1);
    EXPECT_EQ(rig->LogCount("Requesting Interstitial Ad."), 0);  // no load in progress: none started

    ads.RequestAndLoadInterstitialAd();
    rig->Frame(2);
    EXPECT_EQ(rig->LogCount("Interstitial ad loaded."), 1);
    EXPECT_EQ(rig->LogCount("OnInterstitialAdLoaded event received"), 1);
    ads.ShowInterstitial();
    ASSERT_TRUE(rig->DialogOpen("HouseAdInterstitial"));
    EXPECT_EQ(rig->TextOf("Dialogs/HouseAdInterstitial/Title"), "Every note at your fingertips");
    EXPECT_EQ(rig->TextOf("Dialogs/HouseAdInterstitial/Action/Label"), "Open the piano");
    rig->Tap("Dialogs/HouseAdInterstitial/Close");
    EXPECT_FALSE(rig->DialogOpen("HouseAdInterstitial"));
    EXPECT_EQ(rig->LogCount("OnInterstitialAdClosed event received"), 1);
    EXPECT_EQ(rig->LogCount("Requesting Interstitial Ad."), 2);  // the shown one cannot show again
    rig->Frame(2);
    EXPECT_EQ(rig->LogCount("Interstitial ad loaded."), 2);
}

}  // namespace
