#include "app/init_scene/AdsManager.h"

#include "app/init_scene/AdsConsentController.h"
#include "engine/core/Log.h"
#include "engine/platform/OperatingSystem.h"
#include "engine/scene/FieldVisitor.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/consent/ConsentInformation.h"

namespace {

std::string Product() { return MobileAds::ProductName(); }

bool IsIos() { return engine::ThisOperatingSystem() == engine::OperatingSystem::IOS; }

}  // namespace

void AdsManager::Fields(engine::FieldVisitor& v) {
    v.Field("BANNER_ANDROID", BANNER_ANDROID);
    v.Field("BANNER_IOS", BANNER_IOS);
    v.Field("INTERSTITIAL_ANDROID", INTERSTITIAL_ANDROID);
    v.Field("INTERSTITIAL_IOS", INTERSTITIAL_IOS);
    if (v.IsReading()) return;
    // Run-time state, for the state dump; _isInitialized as "absent", "false" or "true".
    std::string initialized = !_isInitialized ? "absent" : *_isInitialized ? "true" : "false";
    bool bannerPresent = _bannerView != nullptr;
    bool bannerShown = _bannerView && _bannerView->IsShown() && _bannerView->IsLoaded() && !_bannerView->IsDestroyed();
    bool bannerLoaded = _bannerView && _bannerView->IsLoaded();
    bool interstitialPresent = _interstitialAd != nullptr;
    bool interstitialLoading = _isInterstitialAdLoading;
    v.Field("_isInitialized", initialized, {.runtime = true});
    v.Field("bannerPresent", bannerPresent, {.runtime = true});
    v.Field("bannerShown", bannerShown, {.runtime = true});
    v.Field("bannerLoaded", bannerLoaded, {.runtime = true});
    v.Field("interstitialPresent", interstitialPresent, {.runtime = true});
    v.Field("_isInterstitialAdLoading", interstitialLoading, {.runtime = true});
}

const std::string& AdsManager::BannerUnit() const { return IsIos() ? BANNER_IOS : BANNER_ANDROID; }
const std::string& AdsManager::InterstitialUnit() const { return IsIos() ? INTERSTITIAL_IOS : INTERSTITIAL_ANDROID; }

void AdsManager::Start() {
    MobileAds::PrepareMainThreadDispatch();
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    if (AdsConsentController* consent = AdsConsentController::Instance(); consent && consent->CanRequestAds())
        InitializeAds();
    InitializeAdsConsent();
}

void AdsManager::InitializeAds() {
    if (_isInitialized.has_value()) return;
    _isInitialized = false;
    engine::Log::Info(Product() + " Initializing.");
    engine::Ref<AdsManager> self(this);
    MobileAds::Initialize([self](const InitializationStatus* status) {
        if (self) self->HandleInitializationCompleteAction(status);
    });
}

void AdsManager::HandleInitializationCompleteAction(const InitializationStatus* status) {
    if (status) {
        _isInitialized = true;
        engine::Log::Info(Product() + " initialization complete.");
    } else {
        engine::Log::Error(Product() + " initialization failed.");
        _isInitialized.reset();
    }
}

void AdsManager::InitializeAdsConsent() {
    engine::Log::Info(Product() + " gathering consent.");
    AdsConsentController* consent = AdsConsentController::Instance();
    if (!consent) return;
    engine::Ref<AdsManager> self(this);
    consent->GatherConsent([self](std::optional<std::string> error) {
        if (error)
            engine::Log::Error("Failed to gather consent with error: " + *error);
        else
            engine::Log::Info(Product() + " consent updated: " +
                              std::string(NameOf(ConsentInformation::Current().GetConsentStatus())));
        AdsConsentController* controller = AdsConsentController::Instance();
        if (self && controller && controller->CanRequestAds()) self->InitializeAds();
    });
}

AdRequest AdsManager::CreateAdRequest() const { return {}; }

void AdsManager::RequestBannerAd() {
    engine::Log::Info("Requesting Banner Ad.");
    if (_bannerView) _bannerView->Destroy();
    AdSize size = AdSize::GetLandscapeAnchoredAdaptiveBannerAdSizeWithWidth(300);
    _bannerView = BannerView::Create(BannerUnit(), size, AdPosition::BottomRight);
    _bannerView->OnBannerAdLoaded.AddListener([] { engine::Log::Info("OnBannerAdLoaded event received"); });
    _bannerView->OnBannerAdLoadFailed.AddListener([](const LoadAdError& error) {
        engine::Log::Info("OnBannerAdFailedToLoad event received with message: " + error.message);
    });
    _bannerView->LoadAd(CreateAdRequest());
}

void AdsManager::ShowBanner(bool waitForInitialization) {
    if (waitForInitialization) {
        StartTask(ShowBannerAfterInitialization());
        return;
    }
    if (_bannerView)
        _bannerView->Show();
    else
        RequestBannerAd();
}

engine::FrameTask AdsManager::ShowBannerAfterInitialization() {
    co_await engine::WaitWhile{[this] { return _isInitialized != true; }};
    if (_bannerView)
        _bannerView->Show();
    else
        RequestBannerAd();
}

void AdsManager::HideBanner() {
    if (_bannerView) _bannerView->Hide();
}

void AdsManager::DestroyBanner() {
    if (_bannerView) _bannerView->Destroy();
}

void AdsManager::RequestAndLoadInterstitialAd() {
    engine::Log::Info("Requesting Interstitial Ad.");
    DestroyInterstitialAd();
    engine::Ref<AdsManager> self(this);
    InterstitialAd::Load(InterstitialUnit(), CreateAdRequest(),
                         [self](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error) {
                             if (self) self->OnInterstitialLoaded(std::move(ad), error);
                         });
    _isInterstitialAdLoading = true;
}

void AdsManager::OnInterstitialLoaded(std::shared_ptr<InterstitialAd> ad, const std::optional<LoadAdError>& error) {
    if (error) {
        _isInterstitialAdLoading = false;
        engine::Log::Info("Interstitial ad failed to load with error: " + error->message);
    } else if (ad) {
        engine::Log::Info("Interstitial ad loaded.");
        _interstitialAd = std::move(ad);
        engine::Ref<AdsManager> self(this);
        _interstitialAd->OnAdFullScreenContentClosed.AddListener([self] {
            if (self) self->OnInterstitialClosed();
        });
        _isInterstitialAdLoading = false;
        engine::Log::Info("OnInterstitialAdLoaded event received");
    } else {
        engine::Log::Info("Interstitial ad failed to load.");
    }
}

bool AdsManager::IsInterstitialReady() const { return _interstitialAd && _interstitialAd->CanShowAd(); }

void AdsManager::ShowInterstitial() {
    if (IsInterstitialReady()) {
        _interstitialAd->Show();
        return;
    }
    if (_isInterstitialAdLoading) RequestAndLoadInterstitialAd();
    engine::Log::Info("Interstitial ad is not ready yet");
}

void AdsManager::OnInterstitialClosed() {
    if (_isInterstitialAdLoading || !IsInterstitialReady()) RequestAndLoadInterstitialAd();
    engine::Log::Info("OnInterstitialAdClosed event received");
}

void AdsManager::DestroyInterstitialAd() {
    if (_interstitialAd) _interstitialAd->Destroy();
}

void AdsManager::OpenPrivacyOptions() {
    // The consent controller's own logging callback, made once and reused.
    if (AdsConsentController* consent = AdsConsentController::Instance()) consent->OpenPrivacyOptions();
}
