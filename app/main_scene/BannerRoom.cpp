#include "app/main_scene/BannerRoom.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "sdk/ads/MobileAds.h"

namespace {

// Who holds the banner's room in this world: the room's own object, and the views open over it.
struct BannerRoomClaims {
    bool roomShown = true;
    int viewsOpen = 0;

    void Apply() const { MobileAds::SetBannerRoomFree(roomShown && viewsOpen == 0); }
};

void Change(void (*change)(BannerRoomClaims&)) {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return;
    BannerRoomClaims& claims = world->State<BannerRoomClaims>();
    change(claims);
    claims.Apply();
}

}  // namespace

void BannerRoom::OnEnable() {
    Change([](BannerRoomClaims& c) { c.roomShown = true; });
}

void BannerRoom::OnDisable() {
    Change([](BannerRoomClaims& c) { c.roomShown = false; });
}

void TakesBannerRoom::OnEnable() {
    Change([](BannerRoomClaims& c) { ++c.viewsOpen; });
}

void TakesBannerRoom::OnDisable() {
    Change([](BannerRoomClaims& c) { c.viewsOpen = std::max(0, c.viewsOpen - 1); });
}
