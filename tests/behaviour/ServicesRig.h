#pragma once
// The services in the main-scene rig, on the shipped assets: the consent state kept in the rig's
// data folder for a region, the rating prompt's conditions, and the init scene's long-lived
// AdsManager and AdsConsentController (with the shipped ad units) on an object that survives
// scene changes. "The next start" is a new consent state read from the same folder.
#include <memory>
#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "app/init_scene/AdsConsentController.h"
#include "app/init_scene/AdsManager.h"
#include "engine/core/Json.h"
#include "engine/core/ScopedCurrent.h"
#include "sdk/consent/ConsentInformation.h"
#include "sdk/rating/RatingConditions.h"

namespace services {

class ServicesRig : public mainscene::MainSceneRig {
public:
    explicit ServicesRig(ConsentRegion region = ConsentRegion::EEA);

    // The init scene's ads objects, made live now: the ads manager's first frame runs at the next frame.
    AdsManager& MakeAdsObjects();
    AdsManager& Ads();
    // The consent state as the next start reads it from the data folder.
    void RestartConsent(ConsentRegion region);

    ConsentInformation& Consent() { return *consent; }
    RatingConditions& Rating() { return *rating; }
    engine::Json AdsState() const;
    // The texts of the log, in order.
    std::vector<std::string> LogTexts() const;
    // The position of a log text, or -1.
    int LogIndex(const std::string& text) const;
    int LogCount(const std::string& text) const;
    // Whether a dialog of the dialog layer is open ("ConsentForm", "RateBoxDialog", ...).
    bool DialogOpen(const std::string& name);

private:
    std::unique_ptr<ConsentInformation> consent;
    std::unique_ptr<engine::ScopedCurrent<ConsentInformation>> currentConsent;
    std::unique_ptr<RatingConditions> rating;
    std::unique_ptr<engine::ScopedCurrent<RatingConditions>> currentRating;
    engine::Ref<AdsManager> ads;
};

}  // namespace services
