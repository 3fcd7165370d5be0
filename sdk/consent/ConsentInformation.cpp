#include "sdk/consent/ConsentInformation.h"

#include "engine/core/Log.h"
#include "engine/core/ScopedCurrent.h"
#include "engine/core/WallClock.h"
#include "sdk/common/LaterFrames.h"

namespace {

// Frames from the update to its answer, as a consent service's round trip takes some.
constexpr int UPDATE_FRAMES = 2;

}  // namespace

ConsentInformation::ConsentInformation(ConsentRegion r) : region(r) {}

ConsentInformation::ConsentInformation(const std::filesystem::path& dataDirectory, ConsentRegion r)
    : region(r), store(ConsentStore(dataDirectory / ConsentStore::FILE_NAME)) {
    state = store->Load();
}

ConsentInformation& ConsentInformation::Current() {
    static ConsentInformation inMemory;
    ConsentInformation* installed = engine::ScopedCurrent<ConsentInformation>::Get();
    return installed ? *installed : inMemory;
}

void ConsentInformation::Update(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<FormError>)> onDone) {
    if (parameters.debugSettings && parameters.debugSettings->geography) region = *parameters.debugSettings->geography;
    underAge = parameters.tagForUnderAgeOfConsent;
    LaterFrames::Call(
        [this, onDone = std::move(onDone)] {
            bool required = ConsentRequired();
            state.status = !required                  ? ConsentStatus::NotRequired
                           : state.choices.answeredAt ? ConsentStatus::Obtained
                                                      : ConsentStatus::Required;
            state.privacyOptions =
                required ? PrivacyOptionsRequirementStatus::Required : PrivacyOptionsRequirementStatus::NotRequired;
            Keep();
            if (onDone) onDone(std::nullopt);
        },
        UPDATE_FRAMES);
}

bool ConsentInformation::CanRequestAds() const {
    ConsentStatus status = GetConsentStatus();
    return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

void ConsentInformation::Reset() {
    state = {};
    if (store) store->Erase();
    onChanged.Invoke();
}

bool ConsentInformation::UsageStatisticsAllowed() const {
    return ConsentRequired() ? state.choices.usageStatistics.value_or(false)
                             : state.choices.usageStatistics.value_or(true);
}

bool ConsentInformation::PersonalizedAdsAllowed() const {
    if (underAge) return false;
    return ConsentRequired() ? state.choices.personalizedAds.value_or(false)
                             : state.choices.personalizedAds.value_or(true);
}

void ConsentInformation::StoreFormAnswer(bool personalizedAds, bool usageStatistics) {
    state.choices.personalizedAds = personalizedAds;
    state.choices.usageStatistics = usageStatistics;
    state.choices.answeredAt = engine::WallClock::Iso8601(engine::WallClock::Now());
    if (state.status == ConsentStatus::Required) state.status = ConsentStatus::Obtained;
    Keep();
}

void ConsentInformation::SetUsageStatistics(bool allowed) {
    state.choices.usageStatistics = allowed;
    Keep();
}

void ConsentInformation::Keep() {
    if (store)
        if (auto saved = store->Save(state); !saved)
            engine::Log::Error("Consent: the choice cannot be kept (" + saved.Error() +
                               "); it holds for this run only");
    onChanged.Invoke();
}

engine::Json ConsentInformation::Describe() const {
    auto optional = [](const auto& value) { return value ? engine::Json(*value) : engine::Json(nullptr); };
    return {{"region", NameOf(region)},
            {"status", NameOf(GetConsentStatus())},
            {"privacyOptionsRequirement", NameOf(GetPrivacyOptionsRequirementStatus())},
            {"canRequestAds", CanRequestAds()},
            {"choices",
             {{"personalizedAds", optional(state.choices.personalizedAds)},
              {"usageStatistics", optional(state.choices.usageStatistics)},
              {"answeredAt", optional(state.choices.answeredAt)}}},
            {"usageStatisticsAllowed", UsageStatisticsAllowed()},
            {"personalizedAdsAllowed", PersonalizedAdsAllowed()},
            {"formShown", shownForm.empty() ? engine::Json(nullptr) : engine::Json(shownForm)}};
}
