#pragma once
#include "app/common/Singleton.h"

// The advertising banner and interstitials. Until an ads service is part of the app this
// holds the place, and the name that the main scene calls, without showing anything.
class AdsManager : public Singleton<AdsManager> {
    SORVANE_COMPONENT(AdsManager)
public:
    // Shows the banner (once the ads service has started, when `waitForInitialization`);
    // for now it only writes an information line that says where the banner will come.
    void ShowBanner(bool waitForInitialization);
};
