#include "app/init_scene/AdsConsentController.h"

#include "engine/core/Log.h"
#include "sdk/consent/ConsentForm.h"
#include "sdk/consent/ConsentInformation.h"

namespace {

std::optional<std::string> MessageOf(const std::optional<FormError>& error) {
    return error ? std::optional<std::string>(error->message) : std::nullopt;
}

}  // namespace

bool AdsConsentController::CanRequestAds() const { return ConsentInformation::Current().CanRequestAds(); }

bool AdsConsentController::IsPrivacyOptionsRequired() const {
    return ConsentInformation::Current().GetPrivacyOptionsRequirementStatus() ==
           PrivacyOptionsRequirementStatus::Required;
}

AdsConsentController::Completion AdsConsentController::Chain(Completion onComplete) {
    engine::Ref<AdsConsentController> self(this);
    return [self, onComplete = std::move(onComplete)](std::optional<std::string> message) {
        if (onComplete) onComplete(message);
        if (self) self->UpdateErrorView(message);
    };
}

void AdsConsentController::GatherConsent(Completion onComplete) {
    engine::Log::Info("Gathering consent.");
    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    Completion chain = Chain(std::move(onComplete));
    ConsentInformation::Current().Update(parameters, [chain](std::optional<FormError> error) {
        if (error) return chain(error->message);
        if (ConsentInformation::Current().CanRequestAds()) return chain(std::nullopt);
        ConsentForm::LoadAndShowConsentFormIfRequired(
            [chain](std::optional<FormError> formError) { chain(MessageOf(formError)); });
    });
}

void AdsConsentController::ShowPrivacyOptionsForm(Completion onComplete) {
    engine::Log::Info("Showing privacy options form.");
    Completion chain = Chain(std::move(onComplete));
    ConsentForm::ShowPrivacyOptionsForm([chain](std::optional<FormError> error) { chain(MessageOf(error)); });
}

void AdsConsentController::OpenPrivacyOptions() {
    if (!privacyOptionsLogger)
        privacyOptionsLogger = [](std::optional<std::string> message) {
            if (message)
                engine::Log::Error("Failed to show consent privacy form with error: " + *message);
            else
                engine::Log::Info("Privacy form opened successfully.");
        };
    ShowPrivacyOptionsForm(privacyOptionsLogger);
}

void AdsConsentController::ResetConsentInformation() { ConsentInformation::Current().Reset(); }

void AdsConsentController::UpdateErrorView(const std::optional<std::string>&) {}
