#include "tools/main_scene/ConsentDialogs.h"

#include "tools/main_scene/Palette.h"
#include "tools/main_scene/Widgets.h"

namespace {

using namespace Components;
using namespace Widgets;

constexpr double CARD_WIDTH = 960;
constexpr double INSET = 56;
constexpr double BODY_WIDTH = CARD_WIDTH - 2 * INSET;
constexpr double BODY_TOP = 150;
constexpr double ROW_HEIGHT = 240;
constexpr double BUTTON_WIDTH = 360;
constexpr double BUTTON_HEIGHT = 120;
// The purposes with "Save choices" below them; the consent form's explanation and answers take
// the same room.
constexpr double BODY_HEIGHT = 2 * ROW_HEIGHT + 10 + 30 + BUTTON_HEIGHT;

// A purpose the user may allow: its name, what it means, and its switch on the right.
SceneNode PurposeRow(const std::string& name, double top, const std::string& phrase, const std::string& english,
                     const std::string& detailEnglish, const std::string& path) {
    SceneNode row(name);
    row.Rect(Placement::TopLeft(0, top, BODY_WIDTH, ROW_HEIGHT))
        .Child(PhraseLabel("Label", Placement::TopLeft(0, 10, BODY_WIDTH - 220, 60), phrase, english, 40,
                           Align::MiddleLeft, Palette::Ink, true))
        .Child(PhraseLabel("Detail", Placement::TopLeft(0, 76, BODY_WIDTH - 220, 160), phrase + "Detail", detailEnglish,
                           28, Align::UpperLeft, Palette::Muted, false, true))
        .Child(Switch("Switch", Placement::TopRight(0, 40, 200, 120), path + "/" + name + "/Switch"));
    return row;
}

// The two purposes' rows and "Save choices", `top` below the panel's top.
SceneNode Purposes(const std::string& name, const std::string& path, double top, double height) {
    const std::string self = path + "/" + name;
    const double saveTop = 2 * ROW_HEIGHT + 10 + 30;
    SceneNode panel(name);
    panel.Rect(Placement::TopLeft(INSET, top, BODY_WIDTH, height))
        .Child(PurposeRow("PersonalizedAds", 0, "ConsentPersonalizedAds", "Personalised ads",
                          "Sorvane's own ads leave out what you have already tried. Without it, they simply take "
                          "turns.",
                          self))
        .Child(PurposeRow("UsageStatistics", ROW_HEIGHT + 10, "ConsentUsageStatistics", "Usage statistics",
                          "Anonymous counts of which buttons are used, to make Sorvane better. Never who you are.",
                          self))
        .Child(TextButton("Save",
                          Placement::TopLeft((BODY_WIDTH - BUTTON_WIDTH) / 2, saveTop, BUTTON_WIDTH, BUTTON_HEIGHT),
                          "Button_Primary", "ConsentSave", "Save choices", Palette::Surface));
    return panel;
}

SceneNode Card(double height) {
    SceneNode card("Card");
    card.Rect(Placement::Centred({0, 0}, {CARD_WIDTH, height})).Component(Image(Sprite("Panel_Background"), "", true));
    return card;
}

SceneNode Title(const std::string& phrase, const std::string& english) {
    return PhraseLabel("Title", Placement::TopBand(44, 80, INSET, 170), phrase, english, 46, Align::MiddleLeft,
                       Palette::Ink, true);
}

SceneNode CloseButton() { return PictureButton("Close", Placement::TopRight(28, 24, 120, 120), "Icon_Close"); }

}  // namespace

namespace ConsentDialogs {

SceneNode ConsentForm() {
    const std::string root = "ConsentForm", card = root + "/Card";
    const double gap = BODY_WIDTH - 2 * BUTTON_WIDTH;
    const double messageHeight = BODY_HEIGHT - 2 * BUTTON_HEIGHT - 60;
    // The explanation with the three answers; "Options" swaps it for the purposes.
    SceneNode choices("Choices");
    choices.Rect(Placement::TopLeft(INSET, BODY_TOP, BODY_WIDTH, BODY_HEIGHT))
        .Child(PhraseLabel("Message", Placement::TopLeft(0, 0, BODY_WIDTH, messageHeight), "ConsentMessage",
                           "Sorvane is free. It shows small ads for its own features and, if you allow it, sends "
                           "anonymous usage statistics: which buttons are used, never who you are. Choose what you "
                           "allow. You can change it at any time in Settings.",
                           38, Align::UpperLeft, Palette::Ink, false, true))
        .Child(TextButton("Reject", Placement::TopLeft(0, messageHeight + 30, BUTTON_WIDTH, BUTTON_HEIGHT),
                          "Button_Primary", "ConsentReject", "Reject", Palette::Surface))
        .Child(TextButton("Accept",
                          Placement::TopLeft(BUTTON_WIDTH + gap, messageHeight + 30, BUTTON_WIDTH, BUTTON_HEIGHT),
                          "Button_Primary", "ConsentAccept", "Accept", Palette::Surface))
        .Child(TextButton("Options",
                          Placement::TopLeft((BODY_WIDTH - BUTTON_WIDTH) / 2, BODY_HEIGHT - BUTTON_HEIGHT, BUTTON_WIDTH,
                                             BUTTON_HEIGHT),
                          "Button_Rounded", "ConsentOptions", "Options", Palette::Ink));
    SceneNode form = Scrim(root);
    form.Component({{"type", "ConsentFormView"},
                    {"acceptButton", card + "/Choices/Accept"},
                    {"rejectButton", card + "/Choices/Reject"},
                    {"optionsButton", card + "/Choices/Options"},
                    {"messagePanel", card + "/Choices"},
                    {"optionsPanel", card + "/Purposes"},
                    {"personalizedAdsToggle", card + "/Purposes/PersonalizedAds/Switch"},
                    {"usageStatisticsToggle", card + "/Purposes/UsageStatistics/Switch"},
                    {"saveButton", card + "/Purposes/Save"},
                    {"closeButton", card + "/Close"}})
        .Child(Card(BODY_TOP + BODY_HEIGHT + 56)
                   .Child(Title("ConsentTitle", "Your privacy choices"))
                   .Child(CloseButton())
                   .Child(std::move(choices))
                   .Child(Purposes("Purposes", card, BODY_TOP, BODY_HEIGHT).Inactive()));
    return form;
}

SceneNode PrivacyOptionsForm() {
    const std::string root = "PrivacyOptionsForm", card = root + "/Card";
    const double purposesTop = BODY_TOP + 170;
    SceneNode form = Scrim(root);
    form.Component({{"type", "ConsentFormView"},
                    {"optionsPanel", card + "/Purposes"},
                    {"personalizedAdsToggle", card + "/Purposes/PersonalizedAds/Switch"},
                    {"usageStatisticsToggle", card + "/Purposes/UsageStatistics/Switch"},
                    {"saveButton", card + "/Purposes/Save"},
                    {"closeButton", card + "/Close"}})
        .Child(Card(purposesTop + BODY_HEIGHT + 56)
                   .Child(Title("PrivacyTitle", "Privacy options"))
                   .Child(CloseButton())
                   .Child(PhraseLabel("Message", Placement::TopLeft(INSET, BODY_TOP, BODY_WIDTH, 150), "PrivacyMessage",
                                      "Change what you allow. Your choice is kept on this device.", 38,
                                      Align::UpperLeft, Palette::Ink, false, true))
                   .Child(Purposes("Purposes", card, purposesTop, BODY_HEIGHT)));
    return form;
}

}  // namespace ConsentDialogs
