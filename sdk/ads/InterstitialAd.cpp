#include "sdk/ads/InterstitialAd.h"

#include "engine/scene/GameObject.h"
#include "sdk/ads/HouseAdView.h"
#include "sdk/ads/HouseAdsState.h"
#include "sdk/common/DialogLayer.h"
#include "sdk/common/LaterFrames.h"

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
    LaterFrames::Call([adUnitId, callback = std::move(callback)] {
        auto ad = HouseAdsState::Get().Serve(adUnitId, "interstitial");
        if (!ad) return callback(nullptr, LoadAdError{ad.Error()});
        std::shared_ptr<InterstitialAd> loaded(new InterstitialAd(adUnitId, *ad));
        HouseAdsState::Get().interstitials.push_back(loaded);
        callback(loaded, std::nullopt);
    });
}

InterstitialAd::InterstitialAd(std::string id, HouseAdInventory::Ad a) : unitId(std::move(id)), ad(std::move(a)) {}

InterstitialAd::~InterstitialAd() { Destroy(); }

void InterstitialAd::Show() {
    if (!CanShowAd()) return;
    engine::GameObject* opened = DialogLayer::Open(TEMPLATE);
    if (!opened) return;
    shown = true;
    dialog = opened;
    if (auto* view = opened->GetComponent<HouseAdView>()) {
        view->Present(ad);
        std::weak_ptr<InterstitialAd> weak = weak_from_this();
        auto close = [weak] {
            if (auto self = weak.lock()) self->Close();
        };
        view->onAction = close;
        view->onClosed = close;
    }
}

void InterstitialAd::Close() {
    if (!dialog) return;
    DialogLayer::Close(dialog.Get());
    dialog = nullptr;
    OnAdFullScreenContentClosed.Invoke();
}

void InterstitialAd::Destroy() {
    if (destroyed) return;
    destroyed = true;
    if (dialog) DialogLayer::Close(dialog.Get());
    dialog = nullptr;
}

engine::Json InterstitialAd::Describe() const {
    return {{"unitId", unitId}, {"ad", ad.name}, {"canShow", CanShowAd()}, {"showing", IsShowing()}};
}
