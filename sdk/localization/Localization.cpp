#include "sdk/localization/Localization.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/ResourceStore.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/JsonText.h"

namespace {

struct Table {
    std::string language{Localization::DEFAULT_LANGUAGE};
    std::map<std::string, std::string, std::less<>> phrases;
};

Table& Current() {
    static Table table;
    return table;
}

// ISO 639-1 codes of the languages the app ships, and their English names.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"en", "English"}, {"de", "German"},    {"fr", "French"},   {"es", "Spanish"},
    {"ru", "Russian"}, {"zh", "Chinese"},   {"it", "Italian"},  {"pt", "Portuguese"},
    {"pl", "Polish"},  {"uk", "Ukrainian"}, {"ja", "Japanese"}, {"nl", "Dutch"},
};

bool EqualsIgnoringCase(std::string_view lower, std::string_view text) {
    return std::equal(lower.begin(), lower.end(), text.begin(), text.end(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

bool LoadTable(engine::ResourceStore& store, const std::string& language, Table& out) {
    std::string path = "Localization/" + language;
    auto text = store.LoadText(path);
    if (!text) return false;
    // Malformed text of any kind (a number beyond a double's range among them) is refused here.
    engine::Result<engine::Json> parsed = engine::ParseJsonText(*text, path);
    if (!parsed) {
        engine::Log::Error(parsed.Error());
        return false;
    }
    const engine::Json& json = *parsed;
    if (!json.is_object()) {
        engine::Log::Error(path + ": a phrase table must be a JSON object");
        return false;
    }
    out.language = language;
    out.phrases.clear();
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.value().is_string())
            out.phrases[it.key()] = it.value().get<std::string>();
        else
            engine::Log::Warning(path + ": phrase '" + it.key() + "' is not a text; skipped");
    }
    return true;
}

}  // namespace

std::string Localization::Get(std::string_view phrase) {
    const auto& phrases = Current().phrases;
    auto it = phrases.find(phrase);
    return it == phrases.end() ? std::string() : it->second;
}

const std::string& Localization::CurrentLanguageName() { return Current().language; }

std::string Localization::SetLanguage(engine::ResourceStore& store, std::string_view englishName) {
    Table table;
    std::string wanted(englishName);
    if (LoadTable(store, wanted, table)) {
        Current() = std::move(table);
        return Current().language;
    }
    if (wanted != DEFAULT_LANGUAGE)
        engine::Log::Warning("No phrase table for the language '" + wanted + "'; using English");
    if (wanted != DEFAULT_LANGUAGE && LoadTable(store, std::string(DEFAULT_LANGUAGE), table)) {
        Current() = std::move(table);
    } else {
        engine::Log::Error("No phrase table for English; texts stay empty");
        Current() = Table{};
    }
    return Current().language;
}

std::vector<std::string> Localization::AvailableLanguages(engine::ResourceStore& store) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(store.Root() / "Localization", ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Localization::LanguageOfLocale(std::string_view locale) {
    std::string code(locale.substr(0, std::min(locale.find_first_of("_.@"), locale.size())));
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    for (auto& [iso, name] : kLanguages)
        if (code == iso || EqualsIgnoringCase(code, name)) return std::string(name);
    return std::string(DEFAULT_LANGUAGE);
}

void Localization::SetTable(std::string languageName, std::map<std::string, std::string, std::less<>> phrases) {
    Current() = Table{std::move(languageName), std::move(phrases)};
}
