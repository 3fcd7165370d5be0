#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ResourceStore;
}

// Turns phrase names into the text of the current language. Phrase tables are documents
// "Localization/<Language>" in the resource store, one JSON object of phrase -> text per
// language, named by the language's English name ("English", "German", "Chinese").
// A phrase without text in the current language gives an empty text; so does every phrase
// before a table is loaded.
class Localization {
public:
    static constexpr std::string_view DEFAULT_LANGUAGE = "English";

    static std::string Get(std::string_view phrase);
    static const std::string& CurrentLanguageName();
    // Loads the table of a language from the store; an unknown language falls back to
    // English with a warning. Returns the language in effect.
    static std::string SetLanguage(engine::ResourceStore& store, std::string_view englishName);
    // The languages with a table in the store, sorted.
    static std::vector<std::string> AvailableLanguages(engine::ResourceStore& store);
    // The language of a locale name, POSIX ("de_DE.UTF-8") or Windows style
    // ("German_Germany.1252"): "German"; English for unknown or empty locales and for
    // "C"/"POSIX".
    static std::string LanguageOfLocale(std::string_view locale);
    // Replaces the table directly (tests).
    static void SetTable(std::string languageName, std::map<std::string, std::string, std::less<>> phrases);
};
