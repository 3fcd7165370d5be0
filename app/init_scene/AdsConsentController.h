#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/common/Singleton.h"

// The app's side of the consent SDK (sdk/consent): the ads manager gathers consent through it
// at start-up and asks it whether ads may be requested; the settings menu opens the privacy
// options through it. Consent errors are never shown to the user: they go to the callbacks,
// and OpenPrivacyOptions writes them to the error log.
class AdsConsentController : public Singleton<AdsConsentController> {
    SORVANE_COMPONENT(AdsConsentController)
public:
    // Takes an error message, or none on success; may be absent.
    using Completion = std::function<void(std::optional<std::string>)>;

    bool CanRequestAds() const;
    bool IsPrivacyOptionsRequired() const;

    // Updates the consent information and shows the consent form if one is required; then
    // calls `onComplete` (and the error-view hook after it).
    void GatherConsent(Completion onComplete);
    // Shows the privacy-options form; calls `onComplete` (and the hook) when it is dismissed.
    void ShowPrivacyOptionsForm(Completion onComplete);
    // ShowPrivacyOptionsForm with a callback that logs the outcome.
    void OpenPrivacyOptions();
    // Makes the consent SDK forget the stored consent state.
    void ResetConsentInformation();

private:
    // Appended to every callback of GatherConsent and ShowPrivacyOptionsForm, with the same
    // message; it shows nothing.
    void UpdateErrorView(const std::optional<std::string>& message);
    Completion Chain(Completion onComplete);

    Completion privacyOptionsLogger;
};
