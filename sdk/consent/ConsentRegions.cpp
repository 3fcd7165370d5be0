#include "sdk/consent/ConsentRegions.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace ConsentRegions {

namespace {

// The European Union, Iceland, Liechtenstein and Norway (the EEA), the United Kingdom and
// Switzerland.
constexpr std::array<std::string_view, 32> ASKING = {"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE",
                                                     "GR", "HU", "IE", "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT",
                                                     "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO", "GB", "CH"};

}  // namespace

std::optional<std::string> CountryOfLocale(std::string_view locale) {
    // "language_COUNTRY.codeset@modifier" or "language-COUNTRY".
    locale = locale.substr(0, locale.find_first_of(".@"));
    size_t separator = locale.find_first_of("_-");
    if (separator == std::string_view::npos) return std::nullopt;
    std::string_view country = locale.substr(separator + 1);
    if (country.size() != 2 ||
        !std::all_of(country.begin(), country.end(), [](unsigned char c) { return std::isalpha(c); }))
        return std::nullopt;
    std::string upper(country);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

ConsentRegion OfCountry(const std::optional<std::string>& country) {
    if (!country) return ConsentRegion::EEA;
    return std::find(ASKING.begin(), ASKING.end(), *country) != ASKING.end() ? ConsentRegion::EEA
                                                                             : ConsentRegion::Other;
}

ConsentRegion OfLocale(std::string_view locale) { return OfCountry(CountryOfLocale(locale)); }

std::optional<ConsentRegion> Parse(std::string_view text) {
    if (text == "EEA") return ConsentRegion::EEA;
    if (text == "OTHER") return ConsentRegion::Other;
    return std::nullopt;
}

}  // namespace ConsentRegions
