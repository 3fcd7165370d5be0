#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "engine/ui/ActionEvent.h"
#include "sdk/consent/ConsentStore.h"
#include "sdk/consent/ConsentTypes.h"

// The consent SDK: keeps the user's consent in the data directory, decides whether consent is
// required (by region), and says whether ads may be requested and statistics sent. Its forms
// are ConsentForm's. The app reaches the one instance through Current().
//
//   CanRequestAds: a choice is stored (status Obtained: ads are then personalised or not, as
//   chosen) or consent is not required (NotRequired). Until the first update of a first start
//   the status is Unknown and no ad may be requested.
//   Usage statistics: where consent is required only after the user said yes; elsewhere until
//   the user says no.
class ConsentInformation {
public:
    // A consent state that lives in memory only. The one Current() gives when none is installed
    // (the app always installs one; tests that do not) asks for no consent.
    explicit ConsentInformation(ConsentRegion region = ConsentRegion::Other);
    // The state kept in `dataDirectory`, read at once.
    ConsentInformation(const std::filesystem::path& dataDirectory, ConsentRegion region);

    // The instance the app uses: the one an engine::ScopedCurrent<ConsentInformation> names, or
    // one in memory.
    static ConsentInformation& Current();

    // Brings the statuses up to date for this start; `onDone` runs on a later frame, with an
    // error or none.
    void Update(const ConsentRequestParameters& parameters, std::function<void(std::optional<FormError>)> onDone);
    ConsentStatus GetConsentStatus() const { return state.status.value_or(ConsentStatus::Unknown); }
    PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const {
        return state.privacyOptions.value_or(PrivacyOptionsRequirementStatus::Unknown);
    }
    bool CanRequestAds() const;
    // Forgets the kept state: the next update asks again.
    void Reset();

    ConsentRegion Region() const { return region; }
    bool ConsentRequired() const { return region == ConsentRegion::EEA; }
    const ConsentChoices& Choices() const { return state.choices; }
    bool UsageStatisticsAllowed() const;
    bool PersonalizedAdsAllowed() const;

    // A form's answer: both purposes, and the consent is then obtained where it is required.
    void StoreFormAnswer(bool personalizedAds, bool usageStatistics);
    // The usage-statistics switch of the app's settings, at any time.
    void SetUsageStatistics(bool allowed);

    // Which form is open: "consent", "privacyOptions" or empty (ConsentForm keeps it).
    const std::string& ShownForm() const { return shownForm; }
    void SetShownForm(std::string form) { shownForm = std::move(form); }

    // Every change of the choices or statuses.
    engine::ActionEvent<> onChanged;

    // Status, requirement, choices and open form, for the state dump.
    engine::Json Describe() const;

private:
    void Keep();

    ConsentRegion region;
    std::optional<ConsentStore> store;
    ConsentStore::State state;
    bool underAge = false;
    std::string shownForm;
};
