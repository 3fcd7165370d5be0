#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ActionEvent.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/HouseAdInventory.h"

// A full-screen ad of the ads SDK. Load answers on a later frame with a loaded ad or an error;
// Show opens it over everything (DialogLayer) with its action and a close button; closing it
// raises OnAdFullScreenContentClosed. An ad is shown once.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;

    static constexpr const char* TEMPLATE = "Templates/HouseAdInterstitial";

    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    bool CanShowAd() const { return !shown && !destroyed; }
    void Show();
    void Destroy();
    bool IsShowing() const { return static_cast<bool>(dialog); }
    bool IsDestroyed() const { return destroyed; }
    engine::Json Describe() const;

    engine::ActionEvent<> OnAdFullScreenContentClosed;

private:
    InterstitialAd(std::string unitId, HouseAdInventory::Ad ad);
    void Close();

    std::string unitId;
    HouseAdInventory::Ad ad;
    bool shown = false;
    bool destroyed = false;
    engine::Ref<engine::GameObject> dialog;
};
