#include "sdk/ads/BannerView.h"

#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "sdk/ads/BannerPlacement.h"
#include "sdk/ads/HouseAdView.h"
#include "sdk/ads/HouseAdsState.h"
#include "sdk/common/LaterFrames.h"
#include "sdk/common/SdkRoot.h"
#include "sdk/consent/ConsentInformation.h"

namespace {

constexpr const char* TEMPLATE = "Templates/HouseAdBanner";

const char* NameOf(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return "Top";
        case AdPosition::Bottom: return "Bottom";
        case AdPosition::TopLeft: return "TopLeft";
        case AdPosition::TopRight: return "TopRight";
        case AdPosition::BottomLeft: return "BottomLeft";
        case AdPosition::BottomRight: return "BottomRight";
        case AdPosition::Center: break;
    }
    return "Center";
}

// The corner or edge of the screen a position names, as fractions (0, 0: lower left).
engine::Vec2 AnchorOf(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return {0.5f, 1};
        case AdPosition::Bottom: return {0.5f, 0};
        case AdPosition::TopLeft: return {0, 1};
        case AdPosition::TopRight: return {1, 1};
        case AdPosition::BottomLeft: return {0, 0};
        case AdPosition::BottomRight: return {1, 0};
        case AdPosition::Center: break;
    }
    return {0.5f, 0.5f};
}

}  // namespace

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
    std::shared_ptr<BannerView> banner(new BannerView(std::move(adUnitId), size, position));
    HouseAdsState::Get().banners.push_back(banner);
    return banner;
}

BannerView::BannerView(std::string adUnitId, AdSize s, AdPosition p)
    : unitId(std::move(adUnitId)), size(s), position(p) {}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest&) {
    if (destroyed) return;
    std::weak_ptr<BannerView> weak = weak_from_this();
    LaterFrames::Call([weak] {
        auto self = weak.lock();
        if (!self || self->destroyed) return;
        auto ad = HouseAdsState::Get().Serve(self->unitId, "banner");
        if (!ad) return self->OnBannerAdLoadFailed.Invoke(LoadAdError{ad.Error()});
        self->Loaded(*ad);
    });
}

void BannerView::Loaded(const HouseAdInventory::Ad& ad) {
    loaded = true;
    current = ad;
    personalized = ConsentInformation::Current().PersonalizedAdsAllowed();
    if (!drawing) drawing = MakeDrawing();
    if (HouseAdView* view = drawing ? drawing->GetComponent<HouseAdView>() : nullptr) view->Present(ad);
    UpdateDrawing();
    ScheduleRefresh();
    OnBannerAdLoaded.Invoke();
}

void BannerView::ScheduleRefresh() {
    auto inventory = HouseAdsState::Get().Inventory();
    if (!inventory) return;
    std::weak_ptr<BannerView> weak = weak_from_this();
    LaterFrames::CallAfter((*inventory)->bannerRefreshSeconds, [weak] {
        auto self = weak.lock();
        if (!self || self->destroyed) return;
        if (self->shown)
            self->LoadAd({});
        else
            self->ScheduleRefresh();  // a hidden banner keeps its ad
    });
}

engine::GameObject* BannerView::MakeDrawing() const {
    engine::ResourceStore* store = engine::ResourceStore::Current();
    auto banner = store ? store->Load<engine::Template>(TEMPLATE) : nullptr;
    if (!banner) {
        engine::Log::Error(std::string("The banner ") + TEMPLATE + " cannot be loaded");
        return nullptr;
    }
    engine::GameObject& layer = SdkRoot::Canvas("HouseAds", SORTING_ORDER);
    engine::GameObject* object = engine::World::Current().Instantiate(*banner, &layer);
    if (auto* rect = object ? dynamic_cast<engine::RectTransform*>(object->GetTransform()) : nullptr) {
        rect->SetSizeDelta({size.width * CANVAS_UNITS_PER_DP, size.height * CANVAS_UNITS_PER_DP});
        auto* placement = object->AddComponent<BannerPlacement>();
        placement->anchor = AnchorOf(position);
        placement->margin = MARGIN;
        placement->Update();
    }
    return object;
}

void BannerView::UpdateDrawing() {
    if (drawing) drawing->SetActive(shown && loaded && !destroyed && HouseAdsState::Get().bannerRoomFree);
}

void BannerView::Show() {
    shown = true;
    // Written again: the interface language may have changed since it loaded.
    if (HouseAdView* view = loaded && drawing ? drawing->GetComponent<HouseAdView>() : nullptr) view->Present(current);
    UpdateDrawing();
}

void BannerView::Hide() {
    shown = false;
    UpdateDrawing();
}

void BannerView::Destroy() {
    if (destroyed) return;
    destroyed = true;
    if (drawing && engine::World::CurrentOrNull()) engine::World::Current().Destroy(drawing.Get());
    drawing = nullptr;
}

engine::Json BannerView::Describe() const {
    return {{"unitId", unitId},
            {"size", {size.width, size.height}},
            {"position", NameOf(position)},
            {"loaded", loaded},
            {"shown", shown && loaded},
            {"ad", current.name.empty() ? engine::Json(nullptr) : engine::Json(current.name)},
            {"personalized", personalized}};
}
