// The language the app starts in, from the system's locale name.
#include <gtest/gtest.h>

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
