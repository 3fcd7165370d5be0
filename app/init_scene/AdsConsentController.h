#pragma once
#include "app/common/Singleton.h"

// Gathers the user's consent to advertising and shows the privacy options. Until a consent
// service is part of the app this holds the place, and the name that the ads manager and the
// settings menu reach, without any behaviour.
class AdsConsentController : public Singleton<AdsConsentController> {
    SORVANE_COMPONENT(AdsConsentController)
};
