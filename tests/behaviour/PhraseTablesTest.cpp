// The shipped phrase tables: every language has a text for every phrase the app asks for (the
// instrument and convention names of the data, the fixed phrases, the labels of the scenes and
// templates, the house ads' texts),
// and the phrases with a form to keep keep it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "app/records/Flute.h"
#include "app/records/NamingConventionProperty.h"
#include "app/records/RecordDocuments.h"
#include "engine/core/Json.h"

namespace {

namespace fs = std::filesystem;
const fs::path ASSETS(SORVANE_ASSETS);

engine::Json Read(const fs::path& file) {
    std::ifstream in(file);
    return engine::Json::parse(in);
}

// The phrases of the LocalizedText labels of a scene or template document, and of the 3D
// viewpoints' caption.
void CollectLabelPhrases(const engine::Json& node, std::set<std::string>& phrases) {
    if (node.is_object()) {
        if (node.value("type", "") == "LocalizedText") phrases.insert(node.at("phrase").get<std::string>());
        if (node.value("type", "") == "ViewpointCaption")
            for (const auto& phrase : node.at("_phrases")) phrases.insert(phrase.get<std::string>());
        for (const auto& [key, value] : node.items()) CollectLabelPhrases(value, phrases);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectLabelPhrases(value, phrases);
    }
}

std::set<std::string> PhrasesTheAppUses() {
    std::set<std::string> phrases = {"Variant",
                                     "Free",
                                     "YoutubeLink",
                                     "HelpLink",
                                     "RateBox title",
                                     "RateBox message",
                                     "RateBox rateButton",
                                     "RateBox postponeButton",
                                     "RateBox rejectButton",
                                     "NoticeSoundsMissing",
                                     "NoticeScreenshotSaved",
                                     "NoticeScreenshotFailed",
                                     "VariantOf",
                                     "NoticeLinkFailed",
                                     "ChartTooFewNotes",
                                     "ChartNoteWithoutFingering"};
    // The printed chart and the listening mode write these in code.
    for (const char* phrase : {"ChartNaming", "LegendClosed", "LegendHalf", "LegendOpen", "ChartPage", "ChartVariantOf",
                               "ChartSaved", "ChartNotSaved", "ChartNoPrintLibrary", "ListenerNoMicrophone",
                               "ListenerNoPitchLibrary", "ListenerPrompt", "ListenerOutOfRange", "ListenerCents"})
        phrases.insert(phrase);
    auto flutes = ReadRecordFile<Flute>(ASSETS / "Json/flutes_settings.json");
    auto conventions = ReadRecordFile<NamingConventionProperty>(ASSETS / "Json/naming_conventions.json");
    EXPECT_TRUE(flutes && conventions) << flutes.Error() << conventions.Error();
    for (const Flute& flute : flutes ? *flutes : std::vector<Flute>{}) {
        phrases.insert(flute.name);
        phrases.insert(flute.fullName);
    }
    for (const auto& convention : conventions ? *conventions : std::vector<NamingConventionProperty>{})
        phrases.insert(convention.name);
    // The texts of the house ads.
    engine::Json ads = Read(ASSETS / "Json/house_ads.json");
    for (const char* list : {"banners", "interstitials"})
        for (const auto& ad : ads[list])
            for (const char* text : {"title", "text", "action"})
                if (ad.contains(text)) phrases.insert(ad[text].get<std::string>());
    for (const char* folder : {"Scenes", "Templates"})
        for (const auto& file : fs::directory_iterator(ASSETS / folder))
            if (file.path().extension() == ".json") CollectLabelPhrases(Read(file.path()), phrases);
    return phrases;
}

TEST(PhraseTablesTest, EveryLanguageHasEveryPhraseTheAppUses) {
    const std::set<std::string> used = PhrasesTheAppUses();
    ASSERT_GT(used.size(), 20u);
    std::set<std::string> languages;
    for (const auto& file : fs::directory_iterator(ASSETS / "Localization")) {
        std::string language = file.path().stem().string();
        languages.insert(language);
        engine::Json table = Read(file.path());
        ASSERT_TRUE(table.is_object()) << language;
        for (const std::string& phrase : used) {
            auto it = table.find(phrase);
            ASSERT_NE(it, table.end()) << language << " has no \"" << phrase << "\"";
            ASSERT_TRUE(it->is_string()) << language << ": " << phrase;
            EXPECT_FALSE(it->get<std::string>().empty()) << language << ": " << phrase;
        }
        for (const auto& [phrase, text] : table.items())
            EXPECT_TRUE(used.contains(phrase)) << language << ": \"" << phrase << "\" is used nowhere";
        // The counter writes the number right after the phrase.
        std::string variant = table["Variant"].get<std::string>();
        EXPECT_EQ(variant.back(), ' ') << language;
        // ...and the count where the "of" phrase says: "Variant 2 of 3".
        EXPECT_NE(table["VariantOf"].get<std::string>().find("{0}"), std::string::npos) << language;
        // The printed chart and the listening mode fill in the numbers and names.
        for (const char* form :
             {"ChartNaming", "ChartPage", "ChartVariantOf", "ChartSaved", "ListenerOutOfRange", "ListenerCents"})
            EXPECT_NE(table[form].get<std::string>().find("{0}"), std::string::npos) << language << ": " << form;
        for (const char* form : {"ChartPage", "ChartVariantOf"})
            EXPECT_NE(table[form].get<std::string>().find("{1}"), std::string::npos) << language << ": " << form;
        for (const char* link : {"YoutubeLink", "HelpLink"})
            EXPECT_TRUE(table[link].get<std::string>().starts_with("https://")) << language << ": " << link;
    }
    for (const char* language : {"English", "German", "French", "Spanish", "Russian", "Chinese"})
        EXPECT_TRUE(languages.contains(language)) << language;
}

}  // namespace
