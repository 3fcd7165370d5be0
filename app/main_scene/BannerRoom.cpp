#include "app/main_scene/BannerRoom.h"

#include "sdk/ads/MobileAds.h"

void BannerRoom::OnEnable() { MobileAds::SetBannerRoomFree(true); }

void BannerRoom::OnDisable() { MobileAds::SetBannerRoomFree(false); }
