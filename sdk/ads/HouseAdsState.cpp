#include "sdk/ads/HouseAdsState.h"

#include <algorithm>

#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/consent/ConsentInformation.h"

HouseAdsState& HouseAdsState::Get() { return engine::World::Current().State<HouseAdsState>(); }

engine::Result<const HouseAdInventory*> HouseAdsState::Inventory() {
    if (!inventory) {
        engine::ResourceStore* store = engine::ResourceStore::Current();
        std::optional<std::string> text = store ? store->LoadText(inventoryDocument) : std::nullopt;
        if (!text)
            inventory = engine::Result<HouseAdInventory>(engine::Failure{"there is no inventory " + inventoryDocument});
        else
            inventory = HouseAdInventory::Parse(*text);
    }
    if (!*inventory) return engine::Failure{inventory->Error()};
    return &**inventory;
}

engine::Result<HouseAdInventory::Ad> HouseAdsState::Serve(const std::string& unitId, const std::string& format) {
    if (!initialized) return engine::Failure{MobileAds::ProductName() + " is not initialized."};
    if (!ConsentInformation::Current().CanRequestAds())
        return engine::Failure{"The user's consent does not allow ad requests."};
    if (!HouseAdInventory::IsUnitId(unitId)) return engine::Failure{"Invalid ad unit id '" + unitId + "'."};
    auto ads = Inventory();
    if (!ads) return engine::Failure{"The inventory cannot be used: " + ads.Error()};
    if ((*ads)->FormatOf(unitId) != format)
        return engine::Failure{"The ad unit " + unitId + " serves no " + format + " ads."};
    const auto& list = format == "banner" ? (*ads)->banners : (*ads)->interstitials;
    if (list.empty()) return engine::Failure{"No fill: the inventory has no " + format + " ads."};
    size_t& next = format == "banner" ? nextBanner : nextInterstitial;
    ++requests;
    auto wasTried = [&](const HouseAdInventory::Ad& ad) {
        return std::find(tried.begin(), tried.end(), ad.name) != tried.end();
    };
    if (ConsentInformation::Current().PersonalizedAdsAllowed())
        for (size_t i = 0; i < list.size(); ++i, ++next)
            if (!wasTried(list[next % list.size()])) break;
    return list[next++ % list.size()];
}

void HouseAdsState::Open(const HouseAdInventory::Ad& ad) {
    tried.push_back(ad.name);
    const std::string& link = ad.link;
    if (linkHandler && linkHandler(link)) return;
    if (engine::Platform* platform = engine::Platform::Current(); platform && engine::Platform::IsWebAddress(link))
        platform->OpenURL(link);
    else
        engine::Log::Warning("House ad: nothing opens the link '" + link + "'");
}
