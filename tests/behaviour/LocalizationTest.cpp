// The language the app starts in, from the system's locale name, and phrase tables that
// cannot be used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "sdk/localization/Localization.h"

TEST(LocalizationTest, LanguageOfLocaleReadsPosixAndWindowsNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "German"},
        {"fr_CA", "French"},
        {"ru_RU.KOI8-R", "Russian"},
        {"zh_CN.UTF-8@pinyin", "Chinese"},
        {"ES", "Spanish"},
        {"German_Germany.1252", "German"},
        {"Russian_Russia.1251", "Russian"},
        {"C", "English"},
        {"POSIX", "English"},
        {"", "English"},
        {"xx_YY.UTF-8", "English"},
        {"germanic", "English"},
    };
    for (auto [locale, language] : cases) EXPECT_EQ(Localization::LanguageOfLocale(locale), language) << locale;
}

// A phrase table that cannot be used leaves the English one in effect, with one error naming
// the table; none of them stops the app.
TEST(LocalizationTest, AnUnusableTableFallsBackToEnglish) {
    namespace fs = std::filesystem;
    const fs::path assets = fs::path(testing::TempDir()) / "sorvane-phrase-tables";
    fs::remove_all(assets);
    fs::create_directories(assets / "Localization");
    std::ofstream(assets / "Localization" / "English.json") << R"({"Variant": "Variant "})";
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Variant": "Variante ", "Free": 1e999})", "malformed JSON"},  // beyond a double's range
        {R"({"Variant": "Vari)", "malformed JSON at byte"},
        {"[\"Variante \"]", "a phrase table must be a JSON object"},
    };
    engine::ResourceStore store(assets);
    for (auto [table, error] : cases) {
        SCOPED_TRACE(table);
        std::ofstream(assets / "Localization" / "German.json", std::ios::trunc) << table;
        engine::Log::SetConsoleEnabled(false);
        engine::LogCapture log;
        EXPECT_EQ(Localization::SetLanguage(store, "German"), "English");
        engine::Log::SetConsoleEnabled(true);
        EXPECT_EQ(Localization::Get("Variant"), "Variant ");
        EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "Localization/German"));
        EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, error));
    }
}
