#pragma once
#include <functional>
#include <optional>

#include "sdk/consent/ConsentTypes.h"

// The consent SDK's forms, shown as modal dialogs (DialogLayer) over the app:
//   the consent form: a short plain explanation, "Accept", "Reject" and "Options" (two
//   switches, personalised ads and usage statistics, and "Save choices"); closing it without
//   an answer stores nothing, so that the next start asks again;
//   the privacy-options form: the same switches, set as stored, to change the choice later.
// The dismissal callback runs once the form is closed, with an error when it could not be shown.
namespace ConsentForm {

constexpr const char* CONSENT_TEMPLATE = "Templates/ConsentForm";
constexpr const char* PRIVACY_OPTIONS_TEMPLATE = "Templates/PrivacyOptionsForm";

using Dismissed = std::function<void(std::optional<FormError>)>;

// Shows the consent form when the status is Required; otherwise calls back on a later frame.
void LoadAndShowConsentFormIfRequired(Dismissed onDismissed);
void ShowPrivacyOptionsForm(Dismissed onDismissed);

}  // namespace ConsentForm
