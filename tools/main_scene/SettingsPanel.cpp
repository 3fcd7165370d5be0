/*
 * Builds the settings panel, the ring round its button and the object that drives them, as
 * SceneNode trees for the scene document. LanguagesOf reads the languages from a folder, the
 * constructor keeps them, and Panel sizes the card by their number and stacks the rows in it.
 * Toggles, groups and the menu refer to objects by full path, so the names given to nodes and the
 * strings that spell those paths must change together.
 */
#include "tools/main_scene/SettingsPanel.h"

#include "tools/main_scene/Palette.h"
#include "tools/main_scene/ScreenAdaptation.h"
#include "tools/main_scene/Widgets.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

using namespace Components;
using namespace Widgets;

constexpr double CARD_WIDTH = 1000;
constexpr double TOP_BAR_HEIGHT = 264;  // MainSceneLayout's bar, which the panel leaves free
constexpr double ROWS_TOP = 150;
constexpr double ROW_HEIGHT = 130;
// Used for the view row as well: both hold a label and a detail text, which ends at 86 + 80 = 166.
constexpr double SWITCH_ROW_HEIGHT = 180;
constexpr double CAPTION_HEIGHT = 90;
constexpr double OPTION_WIDTH = 440;
constexpr double OPTION_HEIGHT = 120;
constexpr double OPTION_GAP = 20;
// Narrower than a language's entry, as two of these share a row with the text on their left.
constexpr double VIEW_OPTION_WIDTH = 180;
constexpr double INSET = 40;

// The names the languages give themselves; a table of another language shows its English name.
const std::map<std::string, std::string> OWN_NAMES = {
    {"Chinese", "中文"},   {"English", "English"}, {"French", "Français"},
    {"German", "Deutsch"}, {"Russian", "Русский"}, {"Spanish", "Español"},
};

// Lies on the bottom edge of its parent, so each row brings its own line and a hidden row takes
// its line with it.
SceneNode Divider() {
    SceneNode divider("Divider");
    divider.Rect(Placement::BottomBand(0, 2, INSET, INSET)).Component(Fill(Palette::Line));
    return divider;
}

// A row that is a button: its label on the left, a chevron on the right.
SceneNode ButtonRow(const std::string& name, const std::string& phrase, const std::string& english) {
    // The row is placed at 0, 0 because the list stacks its rows itself; only the size counts. The
    // clear fill shows nothing but takes touches, which makes the whole row pressable and not just
    // its label. The label's right margin is the inset plus the chevron's width of 60, so the two
    // never overlap.
    SceneNode row(name);
    row.Rect(Placement::TopLeft(0, 0, CARD_WIDTH, ROW_HEIGHT))
        .Component(Fill(Palette::Clear, true))
        .Component(Button())
        // The whole row's height, left of the chevron.
        .Child(PhraseLabel("Label", Placement::TopBand(0, ROW_HEIGHT, INSET, INSET + 60), phrase, english, 42,
                           Align::MiddleLeft, Palette::Ink, false))
        .Child(SceneNode("Chevron")
                   .Rect(Placement::TopRight(INSET, 0, 60, ROW_HEIGHT))
                   .Component(Text("\u203A", 64, Align::MiddleCenter, Palette::Muted, true)))
        .Child(Divider());
    return row;
}

// `path` must be the row's own full path, since the switch is given its path from it.
SceneNode StatisticsRow(const std::string& path) {
    // The switch covers 780 to 980 of the card's 1000. The label ends at 40 + 700 = 740 and the
    // detail at 40 + 720 = 760, so both stay clear of it.
    SceneNode toggle = Switch("Switch", Placement::TopRight(INSET - 20, 30, 200, 120), path + "/Switch");
    toggle.Component({{"type", "UsageStatisticsSwitch"}});
    SceneNode row("Statistics");
    row.Rect(Placement::TopLeft(0, 0, CARD_WIDTH, SWITCH_ROW_HEIGHT))
        .Child(PhraseLabel("Label", Placement::TopLeft(INSET, 20, CARD_WIDTH - 2 * INSET - 220, 64),
                           "SettingsStatistics", "Usage statistics", 42, Align::MiddleLeft, Palette::Ink, false))
        .Child(PhraseLabel("Detail", Placement::TopLeft(INSET, 86, CARD_WIDTH - 2 * INSET - 200, 80),
                           "SettingsStatisticsDetail", "Anonymous counts of which buttons are used. Never who you are.",
                           28, Align::UpperLeft, Palette::Muted, false, true))
        .Child(std::move(toggle))
        .Child(Divider());
    return row;
}

// The choice between the 2D and the 3D view: its label and a line on what the 3D view shows on
// the left, the two entries (a group that keeps one on) on the right.
SceneNode ViewRow(const std::string& path) {
    // Has to match the name of the child that carries the ToggleGroup below, as both entries name
    // their group by this path.
    const std::string choice = path + "/Choice";
    // `name` serves three times: as the node's name, as the end of its path and as the text shown,
    // which is therefore the same in every language. Both entries are stored switched off, so the
    // scene itself does not say which view is chosen.
    auto option = [&](const char* name, bool is3D, double left) {
        const std::string entry = choice + "/" + name;
        return SceneNode(name)
            .Rect(Placement::TopLeft(left, 0, VIEW_OPTION_WIDTH, OPTION_HEIGHT))
            .Component(Fill(Palette::Background, true))
            .Component({{"type", "Toggle"}, {"isOn", false}, {"graphic", entry + "/Radio/Check"}, {"group", choice}})
            .Component({{"type", "VariantOption"}, {"is3D", is3D}})
            .Child(RadioMark(24, 64))
            .Child(SceneNode("Label")
                       .Rect(Placement::TopLeft(100, 0, VIEW_OPTION_WIDTH - 110, OPTION_HEIGHT))
                       .Component(Text(name, 40, Align::MiddleLeft, Palette::Ink, true)));
    };
    // The choice is 2 * 180 + 20 = 380 wide, which leaves 1000 - 80 - 380 - 20 = 520 for the
    // texts. They run from 40 to 560 and the choice from 580 to 960.
    const double choiceWidth = 2 * VIEW_OPTION_WIDTH + OPTION_GAP;
    const double textWidth = CARD_WIDTH - 2 * INSET - choiceWidth - 20;
    SceneNode row("View");
    row.Rect(Placement::TopLeft(0, 0, CARD_WIDTH, SWITCH_ROW_HEIGHT))
        .Child(PhraseLabel("Label", Placement::TopLeft(INSET, 20, textWidth, 64), "SettingsView", "View", 42,
                           Align::MiddleLeft, Palette::Ink, false))
        .Child(PhraseLabel("Detail", Placement::TopLeft(INSET, 86, textWidth, 80), "SettingsViewDetail",
                           "3D shows the hands on a model of the instrument.", 28, Align::UpperLeft, Palette::Muted,
                           false, true))
        .Child(SceneNode("Choice")
                   .Rect(Placement::TopRight(INSET, 30, choiceWidth, OPTION_HEIGHT))
                   .Component({{"type", "ToggleGroup"}, {"allowSwitchOff", false}})
                   .Child(option("2D", false, 0))
                   .Child(option("3D", true, VIEW_OPTION_WIDTH + OPTION_GAP)))
        .Child(Divider());
    return row;
}

}  // namespace

// Lays the languages out in two columns, filled row by row, as one group in which a chosen entry
// cannot be switched off. `path` must be the list's own full path, because the toggles name their
// group by it.
SceneNode SettingsPanel::LanguageList(const std::string& path) const {
    // Rounded up, so an odd last language gets a row to itself: 6 languages take 3 rows, 7 take 4,
    // and none gives a height of 0. Panel repeats this sum for the card's height, and the two must
    // stay the same.
    const size_t rows = (languages.size() + 1) / 2;
    SceneNode list("Languages");
    list.Rect(Placement::TopLeft(0, 0, CARD_WIDTH, rows * (OPTION_HEIGHT + OPTION_GAP)))
        .Component({{"type", "ToggleGroup"}, {"allowSwitchOff", false}});
    for (size_t i = 0; i < languages.size(); ++i) {
        const Language& language = languages[i];
        // Spelled with the same name as the node below, or the toggle would not find its check
        // mark.
        const std::string entry = path + "/" + language.englishName;
        // The remainder picks the column and the whole division the row. The fourth language, i =
        // 3, goes to left 40 + 460 = 500 and top 140.
        const double left = INSET + (i % 2) * (OPTION_WIDTH + OPTION_GAP);
        const double top = (i / 2) * (OPTION_HEIGHT + OPTION_GAP);
        list.Child(
            SceneNode(language.englishName)
                .Rect(Placement::TopLeft(left, top, OPTION_WIDTH, OPTION_HEIGHT))
                .Component(Fill(Palette::Background, true))
                .Component({{"type", "Toggle"}, {"isOn", false}, {"graphic", entry + "/Radio/Check"}, {"group", path}})
                .Component({{"type", "LanguageOption"}, {"language", language.englishName}})
                .Child(RadioMark(24, 64))
                .Child(SceneNode("Label")
                           .Rect(Placement::TopLeft(110, 0, OPTION_WIDTH - 120, OPTION_HEIGHT))
                           .Component(Text(language.ownName, 40, Align::MiddleLeft, Palette::Ink))));
    }
    return list;
}

// Puts the whole panel together: the dimmer first, so that it lies behind the card, then the card
// with its title, close button and rows.
SceneNode SettingsPanel::Panel() const {
    // Menu spells the same paths for its buttons, so a renamed card, list or row has to be changed
    // there too.
    const std::string card = std::string(PATH) + "/Card", rows = card + "/Rows";
    const double languageHeight = ((languages.size() + 1) / 2) * (OPTION_HEIGHT + OPTION_GAP);
    // One term for each part, so a new row needs its height added here. Two button rows and two
    // tall rows with six languages give 150 + 260 + 360 + 90 + 420 + 30 = 1310.
    const double cardHeight = ROWS_TOP + 2 * ROW_HEIGHT + 2 * SWITCH_ROW_HEIGHT + CAPTION_HEIGHT + languageHeight + 30;
    SceneNode list("Rows");
    list.Rect(Placement::TopLeft(0, ROWS_TOP, CARD_WIDTH, cardHeight - ROWS_TOP))
        .Component(VerticalList(0))
        .Child(ButtonRow("Help", "SettingsHelp", "Help"))
        .Child(ButtonRow("Privacy", "SettingsPrivacy", "Privacy options"))
        .Child(ViewRow(rows + "/View"))
        .Child(StatisticsRow(rows + "/Statistics"))
        .Child(SceneNode("LanguageCaption")
                   .Rect(Placement::TopLeft(0, 0, CARD_WIDTH, CAPTION_HEIGHT))
                   .Child(PhraseLabel("Label", Placement::TopBand(0, CAPTION_HEIGHT, INSET, INSET), "SettingsLanguage",
                                      "Language", 34, Align::MiddleLeft, Palette::Muted, true)))
        .Child(LanguageList(rows + "/Languages"));
    // The rectangle stretches over its parent with its pivot on the top edge. Moved down by the
    // bar's height and made shorter by the same 264, it keeps its bottom edge on the parent's.
    // This is the stored placement, which FillBelow then fits to the real bar. The clear fill
    // takes the touches beside the card, so they don't reach the chart behind.
    SceneNode panel("SettingsPanel");
    // Like the picker pages: over everything below the top bar, wherever the bar is.
    panel.Inactive()
        .Rect({{0, 0}, {1, 1}, {0.5, 1}, {0, -TOP_BAR_HEIGHT}, {0, -TOP_BAR_HEIGHT}})
        .Component(Fill(Palette::Clear, true))
        .Component(ScreenAdaptation::FillBelow(ScreenAdaptation::TOP_BAR))
        .Child(ScreenAdaptation::Skirt(Palette::Dimmer))
        .Child(SceneNode("Card")
                   .Rect({{0.5, 1}, {0.5, 1}, {0.5, 1}, {0, -32}, {CARD_WIDTH, cardHeight}})
                   .Component(Image(Sprite("Panel_Background"), "", true))
                   .Child(PhraseLabel("Title", Placement::TopBand(36, 84, 56, 160), "SettingsTitle", "Settings", 48,
                                      Align::MiddleLeft, Palette::Ink, true))
                   .Child(PictureButton("Close", Placement::TopRight(28, 24, 120, 120), "Icon_Close"))
                   .Child(std::move(list)));
    return panel;
}

// Must be added to the settings button itself, as Menu looks for it at the button's path plus
// "/Pointer".
SceneNode SettingsPanel::Pointer() {
    // A ring in the accent colour round the button.
    SceneNode pointer("Pointer");
    // The negative inset makes the ring reach 4 units beyond the button on every side. The image
    // takes no touches, so the button under it can still be pressed.
    pointer.Inactive().Rect(Placement::Fill(-4)).Component(Image(Sprite("Ring_Active")));
    return pointer;
}

// A node of its own and not a child of the panel, which starts inactive. It has no rectangle and
// only carries the component that ties the panel to its buttons.
SceneNode SettingsPanel::Menu() {
    const std::string card = std::string(PATH) + "/Card", rows = card + "/Rows";
    SceneNode menu("SettingsMenu");
    menu.Component({{"type", "SettingsMenu"},
                    {"_settingsPanel", PATH},
                    {"_settingsButton", BUTTON},
                    {"_helpButton", rows + "/Help"},
                    {"_consentMenuButton", rows + "/Privacy"},
                    {"_hideSettingsButton", card + "/Close"},
                    {"_settingsButtonPointer", std::string(BUTTON) + "/Pointer"}});
    return menu;
}

// Looks at the folder itself, not at its subfolders. A folder that can't be opened throws a
// filesystem_error.
std::vector<SettingsPanel::Language> SettingsPanel::LanguagesOf(const std::string& folder) {
    std::vector<Language> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The comparison is exact, so a name ending in ".JSON" is passed over.
        if (entry.path().extension() != ".json") continue;
        std::string name = entry.path().stem().string();
        auto own = OWN_NAMES.find(name);
        // French.json gives "French" with "Français", while a table not listed in OWN_NAMES, such
        // as Italian.json, gives "Italian" for both names.
        found.push_back({name, own != OWN_NAMES.end() ? own->second : name});
    }
    // A directory is read in no particular order, so without the sort the entries could change
    // places from one machine to another.
    std::sort(found.begin(), found.end(),
              [](const Language& a, const Language& b) { return a.englishName < b.englishName; });
    return found;
}
