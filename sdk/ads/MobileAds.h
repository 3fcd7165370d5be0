#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "sdk/ads/AdTypes.h"

// The ads SDK: house ads, the app's own features promoted from the inventory document
// (HouseAdInventory). Nothing leaves the device to fetch them, and no ad is served before the
// consent SDK allows ad requests (ConsentInformation::CanRequestAds) and the SDK is
// initialized: such a load fails with a message. Every event and callback comes on a later
// frame of the app's thread.
namespace MobileAds {

// The name the log lines use, from the inventory.
std::string ProductName();
// Makes the object that delivers the SDK's events at its frames (made on first use otherwise).
void PrepareMainThreadDispatch();
// Whether ad events come on the app's main thread. This SDK has no other thread, so the
// events always do; the setting is kept for the state dump.
void SetRaiseAdEventsOnMainThread(bool value);
// Reads the inventory; `onComplete` runs on a later frame with the status, or with null when
// the inventory document is missing.
void Initialize(std::function<void(const InitializationStatus*)> onComplete);
bool IsInitialized();
// Where the inventory comes from (a resource path; HouseAdInventory::DOCUMENT unless set).
void SetInventoryDocument(std::string resourcePath);
// Opens the app's own links ("sorvane://..."); returns false for a link it does not know.
// Web addresses go to the system's browser.
void SetLinkHandler(std::function<bool(std::string_view link)> handler);
// Whether the app keeps the banner's corner free. While it does not (its own controls are
// there for a while), banners keep their ads but are not drawn; they come back when it is free.
void SetBannerRoomFree(bool free);

// The SDK's state for the state dump: initialized, requests served, the banner and the
// interstitial.
engine::Json Describe();

}  // namespace MobileAds
