#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "sdk/consent/ConsentTypes.h"

// Where consent is asked for, decided from the country of the system's locale.
namespace ConsentRegions {

// The country of a locale name ("de_DE.UTF-8", "fr-CA", "German_Germany.1252" -> "DE", "CA",
// none for the last), upper case; none when the name has no country.
std::optional<std::string> CountryOfLocale(std::string_view locale);
// The region of a country (ISO 3166 alpha-2). A locale without a country gives no answer, and
// consent is then asked for: the careful side.
ConsentRegion OfCountry(const std::optional<std::string>& country);
ConsentRegion OfLocale(std::string_view locale);
// "EEA" or "OTHER" (the --consent-region option); none for anything else.
std::optional<ConsentRegion> Parse(std::string_view text);

}  // namespace ConsentRegions
