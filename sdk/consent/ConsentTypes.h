#pragma once
#include <optional>
#include <string>
#include <string_view>

// The consent SDK's vocabulary.

// Whether the user's consent is needed, and whether it was given.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
// Whether the app must offer a way to change the choice later (the privacy options).
enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };
// Where the user is, as far as consent goes: the European Economic Area, the United Kingdom and
// Switzerland ask for consent before ads or statistics; elsewhere they may run until refused.
enum class ConsentRegion { EEA, Other };

std::string_view NameOf(ConsentStatus status);  // "Unknown", "NotRequired", "Required", "Obtained"
std::string_view NameOf(PrivacyOptionsRequirementStatus status);
std::string_view NameOf(ConsentRegion region);  // "EEA", "OTHER"

// What went wrong with a form.
struct FormError {
    std::string message;
};

// Lets a test or a developer pretend to be in a region.
struct ConsentDebugSettings {
    std::optional<ConsentRegion> geography;
};

struct ConsentRequestParameters {
    // The user is below the age of consent: nothing is personalised whatever the choice.
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> debugSettings;
};

// The user's answers, each absent until given.
struct ConsentChoices {
    std::optional<bool> personalizedAds;
    std::optional<bool> usageStatistics;
    std::optional<std::string> answeredAt;  // when a form was answered (ISO 8601, UTC)

    bool operator==(const ConsentChoices&) const = default;
};
