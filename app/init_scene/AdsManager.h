#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/Singleton.h"
#include "engine/core/FrameTask.h"
#include "sdk/ads/AdTypes.h"

class BannerView;
class InterstitialAd;

// Everything about ads: at its first frame it gathers the user's consent (AdsConsentController)
// and initializes the ads SDK once consent allows ads; the banner shows at the bottom right
// once the SDK is initialized; interstitials load, show and go. Lives on an object that
// survives scene changes.
class AdsManager : public Singleton<AdsManager> {
    SORVANE_COMPONENT(AdsManager)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    // With true, waits for the SDK's initialization in a frame task, then shows the banner;
    // with false, shows it now (requesting one when there is none).
    void ShowBanner(bool waitForInitialization);
    void HideBanner();
    void DestroyBanner();
    void RequestAndLoadInterstitialAd();
    void ShowInterstitial();
    void DestroyInterstitialAd();
    void OpenPrivacyOptions();

    // The ad units (settings, in the network's form): the Android ones serve every system but iOS.
    std::string BANNER_ANDROID;
    std::string BANNER_IOS;
    std::string INTERSTITIAL_ANDROID;
    std::string INTERSTITIAL_IOS;
    // The devices that get test ads. No operation reads it; the second entry is a placeholder,
    // not anyone's device.
    std::vector<std::string> TestDeviceIds{"SIMULATOR", "00000000000000000000000000000000"};

private:
    void InitializeAds();
    void HandleInitializationCompleteAction(const InitializationStatus* status);
    void InitializeAdsConsent();
    AdRequest CreateAdRequest() const;
    void RequestBannerAd();
    engine::FrameTask ShowBannerAfterInitialization();
    bool IsInterstitialReady() const;
    void OnInterstitialLoaded(std::shared_ptr<InterstitialAd> ad, const std::optional<LoadAdError>& error);
    void OnInterstitialClosed();
    const std::string& BannerUnit() const;
    const std::string& InterstitialUnit() const;

    std::shared_ptr<BannerView> _bannerView;
    std::shared_ptr<InterstitialAd> _interstitialAd;
    bool _isInterstitialAdLoading = false;
    std::optional<bool> _isInitialized;
};
