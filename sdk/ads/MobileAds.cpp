#include "sdk/ads/MobileAds.h"

#include "engine/assets/ResourceStore.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/HouseAdsState.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/common/LaterFrames.h"
#include "sdk/common/SdkRoot.h"

namespace MobileAds {

namespace {

// Frames from the request to the answer (the consent SDK's update takes longer).
constexpr int INITIALIZATION_FRAMES = 1;

}  // namespace

std::string ProductName() {
    auto inventory = HouseAdsState::Get().Inventory();
    return inventory ? (*inventory)->productName : std::string("House Ads");
}

void PrepareMainThreadDispatch() { SdkRoot::Plain("SdkCalls"); }

void SetRaiseAdEventsOnMainThread(bool value) { HouseAdsState::Get().raiseAdEventsOnMainThread = value; }

void Initialize(std::function<void(const InitializationStatus*)> onComplete) {
    LaterFrames::Call(
        [onComplete = std::move(onComplete)] {
            HouseAdsState& state = HouseAdsState::Get();
            engine::ResourceStore* store = engine::ResourceStore::Current();
            bool found = store && store->LoadText(state.inventoryDocument);
            state.initialized = found;
            if (!onComplete) return;
            if (!found) return onComplete(nullptr);
            InitializationStatus status;
            status.adapters["HouseAds"] = state.Inventory() ? "ready" : "inventory unusable";
            onComplete(&status);
        },
        INITIALIZATION_FRAMES);
}

bool IsInitialized() { return HouseAdsState::Get().initialized; }

void SetInventoryDocument(std::string resourcePath) {
    HouseAdsState& state = HouseAdsState::Get();
    state = HouseAdsState{};
    state.inventoryDocument = std::move(resourcePath);
}

void SetLinkHandler(std::function<bool(std::string_view link)> handler) {
    HouseAdsState::Get().linkHandler = std::move(handler);
}

void SetBannerRoomFree(bool free) {
    HouseAdsState& state = HouseAdsState::Get();
    state.bannerRoomFree = free;
    for (const auto& weak : state.banners)
        if (auto banner = weak.lock()) banner->RoomChanged();
}

engine::Json Describe() {
    HouseAdsState& state = HouseAdsState::Get();
    engine::Json banner = nullptr, interstitial = nullptr;
    for (const auto& weak : state.banners)
        if (auto b = weak.lock(); b && !b->IsDestroyed()) banner = b->Describe();
    for (const auto& weak : state.interstitials)
        if (auto i = weak.lock(); i && !i->IsDestroyed()) interstitial = i->Describe();
    return {{"productName", ProductName()},
            {"initialized", state.initialized},
            {"raiseAdEventsOnMainThread", state.raiseAdEventsOnMainThread},
            {"requests", state.requests},
            {"bannerRoomFree", state.bannerRoomFree},
            {"banner", banner},
            {"interstitial", interstitial}};
}

}  // namespace MobileAds
