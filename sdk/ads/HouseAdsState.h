#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "sdk/ads/HouseAdInventory.h"

class BannerView;
class InterstitialAd;

// The ads SDK's state in the current world (one per world, so that each test starts afresh):
// initialization, the inventory, the ads in use, and the rules every request goes through.
struct HouseAdsState {
    bool initialized = false;
    bool raiseAdEventsOnMainThread = false;
    bool bannerRoomFree = true;  // MobileAds::SetBannerRoomFree
    std::string inventoryDocument = std::string(HouseAdInventory::DOCUMENT);
    int requests = 0;  // requests served (they passed consent, initialization and the unit)
    size_t nextBanner = 0;
    size_t nextInterstitial = 0;
    std::function<bool(std::string_view)> linkHandler;
    std::vector<std::weak_ptr<BannerView>> banners;
    std::vector<std::weak_ptr<InterstitialAd>> interstitials;
    std::vector<std::string> tried;  // the ads the user tapped in this run

    static HouseAdsState& Get();

    // The inventory (read once), or why it cannot be used.
    engine::Result<const HouseAdInventory*> Inventory();
    // The next ad for a request of `format` ("banner", "interstitial") on a unit, after the
    // checks every request goes through; the failure is the load error's message. Personalised
    // (as the consent allows), the ads the user tapped are left out while others remain;
    // otherwise the ads simply take turns.
    engine::Result<HouseAdInventory::Ad> Serve(const std::string& unitId, const std::string& format);
    // A tap on an ad: opens its link (the app's own links through the handler, web addresses in
    // the browser) and remembers the ad as tried.
    void Open(const HouseAdInventory::Ad& ad);

private:
    std::optional<engine::Result<HouseAdInventory>> inventory;
};
