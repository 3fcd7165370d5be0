#include "sdk/consent/ConsentForm.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "sdk/common/DialogLayer.h"
#include "sdk/common/LaterFrames.h"
#include "sdk/consent/ConsentFormView.h"
#include "sdk/consent/ConsentInformation.h"

namespace ConsentForm {

namespace {

void Show(const char* templatePath, const char* name, Dismissed onDismissed) {
    ConsentInformation& consent = ConsentInformation::Current();
    if (!consent.ShownForm().empty()) {
        LaterFrames::Call([onDismissed] { onDismissed(FormError{"A consent form is already shown."}); });
        return;
    }
    engine::GameObject* dialog = DialogLayer::Open(templatePath);
    ConsentFormView* view = dialog ? dialog->GetComponent<ConsentFormView>() : nullptr;
    if (!view) {
        DialogLayer::Close(dialog);
        LaterFrames::Call([onDismissed, templatePath] {
            onDismissed(FormError{std::string("The form ") + templatePath + " could not be loaded."});
        });
        return;
    }
    consent.SetShownForm(name);
    view->onClosed = [onDismissed] {
        ConsentInformation::Current().SetShownForm("");
        onDismissed(std::nullopt);
    };
}

}  // namespace

void LoadAndShowConsentFormIfRequired(Dismissed onDismissed) {
    if (ConsentInformation::Current().GetConsentStatus() != ConsentStatus::Required) {
        LaterFrames::Call([onDismissed] { onDismissed(std::nullopt); });
        return;
    }
    Show(CONSENT_TEMPLATE, "consent", std::move(onDismissed));
}

void ShowPrivacyOptionsForm(Dismissed onDismissed) {
    Show(PRIVACY_OPTIONS_TEMPLATE, "privacyOptions", std::move(onDismissed));
}

}  // namespace ConsentForm
