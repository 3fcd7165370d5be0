#include "ServicesRig.h"

#include <algorithm>
#include <fstream>

#include "engine/scene/World.h"
#include "sdk/ads/MobileAds.h"

namespace services {

ServicesRig::ServicesRig(ConsentRegion region) {
    UseShippedAssets();
    RestartConsent(region);
    rating = std::make_unique<RatingConditions>(DataDirectory());
    currentRating = std::make_unique<engine::ScopedCurrent<RatingConditions>>(*rating);
}

void ServicesRig::RestartConsent(ConsentRegion region) {
    currentConsent.reset();
    consent = std::make_unique<ConsentInformation>(DataDirectory(), region);
    currentConsent = std::make_unique<engine::ScopedCurrent<ConsentInformation>>(*consent);
}

AdsManager& ServicesRig::MakeAdsObjects() {
    engine::Json init = engine::Json::parse(std::ifstream(AssetsRoot() / "Scenes/InitScene.json"));
    engine::GameObject* object = world.CreateObject("AdsManager");
    world.DontDestroyOnLoad(object);
    object->AddComponent<AdsConsentController>();
    AdsManager* manager = object->AddComponent<AdsManager>();
    for (const auto& o : init["objects"])
        for (const auto& c : o.value("components", engine::Json::array()))
            if (c.value("type", "") == "AdsManager") {
                manager->BANNER_ANDROID = c["BANNER_ANDROID"].get<std::string>();
                manager->INTERSTITIAL_ANDROID = c["INTERSTITIAL_ANDROID"].get<std::string>();
            }
    ads = manager;
    return *manager;
}

AdsManager& ServicesRig::Ads() { return *ads.Get(); }

engine::Json ServicesRig::AdsState() const { return MobileAds::Describe(); }

std::vector<std::string> ServicesRig::LogTexts() const {
    std::vector<std::string> texts;
    for (const auto& e : log.Entries()) texts.push_back(e.text);
    return texts;
}

int ServicesRig::LogIndex(const std::string& text) const {
    auto texts = LogTexts();
    auto it = std::find(texts.begin(), texts.end(), text);
    return it == texts.end() ? -1 : static_cast<int>(it - texts.begin());
}

int ServicesRig::LogCount(const std::string& text) const {
    auto texts = LogTexts();
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

bool ServicesRig::DialogOpen(const std::string& name) {
    engine::GameObject* dialog = world.PersistentScene().FindByPath("Dialogs/" + name);
    return dialog && dialog->ActiveInHierarchy() && !dialog->IsDestroyRequested();
}

}  // namespace services
