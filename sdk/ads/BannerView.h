#pragma once
#include <memory>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ActionEvent.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/HouseAdInventory.h"

// A banner of the ads SDK: made for an ad unit, a size and a position on the screen; LoadAd
// asks for an ad and raises OnBannerAdLoaded or OnBannerAdLoadFailed on a later frame. A
// loaded banner is drawn (unless hidden) on the SDK's canvas over the app, inside the screen's
// safe area at its position (BannerPlacement), 2 canvas units per dp (the 1080-unit canvas spans a 540-dp screen); a
// tap opens its ad's link. A shown banner loads the next ad after the inventory's refresh time (raising
// OnBannerAdLoaded again). Hiding keeps it; destroying removes its drawing for good.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static constexpr int SORTING_ORDER = 29000;  // over the app, under the dialogs
    static constexpr float CANVAS_UNITS_PER_DP = 2;
    static constexpr float MARGIN = 16;  // canvas units between the banner and the screen's edges

    static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    // Drawn again or put away as the app frees or takes the banner's room (MobileAds).
    void RoomChanged() { UpdateDrawing(); }

    bool IsLoaded() const { return loaded; }
    bool IsShown() const { return shown; }
    bool IsDestroyed() const { return destroyed; }
    engine::Json Describe() const;

    engine::ActionEvent<> OnBannerAdLoaded;
    engine::ActionEvent<const LoadAdError&> OnBannerAdLoadFailed;

private:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    void Loaded(const HouseAdInventory::Ad& ad);
    engine::GameObject* MakeDrawing() const;
    void ScheduleRefresh();
    void UpdateDrawing();

    std::string unitId;
    AdSize size;
    AdPosition position;
    bool loaded = false;
    bool shown = true;
    bool destroyed = false;
    bool personalized = false;
    HouseAdInventory::Ad current;  // the ad shown
    engine::Ref<engine::GameObject> drawing;
};
