#pragma once

#include "tools/main_scene/SceneNode.h"

#include <string>
#include <vector>

// The settings of the main scene, opened by the settings button of the top bar:
//   Canvas/Safe/SettingsPanel: a card over the dimmed screen below the bar (as the picker pages
//   are): the title and a close button, then rows laid out one under the other (a hidden row
//   leaves no gap): "Help", "Privacy options" (hidden where no entry point is required),
//   "Usage statistics" with its switch, and the interface languages, each in its own name.
//   The pointer: a ring round the settings button while the panel is open.
//   SettingsMenu: the object with the menu's component.
class SettingsPanel {
public:
    // A language of the phrase tables: its English name and its own name for itself.
    struct Language {
        std::string englishName;
        std::string ownName;
    };

    static constexpr const char* PATH = "Canvas/Safe/SettingsPanel";
    static constexpr const char* BUTTON = "Canvas/TopBar/Inner/Settings";

    explicit SettingsPanel(std::vector<Language> languages) : languages(std::move(languages)) {}

    SceneNode Panel() const;
    // The settings button's child, shown with the panel.
    static SceneNode Pointer();
    static SceneNode Menu();
    // The languages of a folder of phrase tables (<EnglishName>.json), in file-name order.
    static std::vector<Language> LanguagesOf(const std::string& folder);

private:
    SceneNode LanguageList(const std::string& path) const;

    std::vector<Language> languages;
};
