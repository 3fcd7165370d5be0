#include "sdk/consent/ConsentTypes.h"

std::string_view NameOf(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
        case ConsentStatus::Unknown: break;
    }
    return "Unknown";
}

std::string_view NameOf(PrivacyOptionsRequirementStatus status) {
    switch (status) {
        case PrivacyOptionsRequirementStatus::NotRequired: return "NotRequired";
        case PrivacyOptionsRequirementStatus::Required: return "Required";
        case PrivacyOptionsRequirementStatus::Unknown: break;
    }
    return "Unknown";
}

std::string_view NameOf(ConsentRegion region) { return region == ConsentRegion::EEA ? "EEA" : "OTHER"; }
