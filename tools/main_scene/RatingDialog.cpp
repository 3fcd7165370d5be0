#include "tools/main_scene/RatingDialog.h"

#include "tools/main_scene/Palette.h"
#include "tools/main_scene/Widgets.h"

namespace RatingDialog {

SceneNode Build() {
    using namespace Components;
    using namespace Widgets;
    const std::string root = "RateBoxDialog", card = root + "/Card";
    constexpr double WIDTH = 900, BUTTON_WIDTH = 360, BUTTON_HEIGHT = 120;
    // The labels show the texts the app gave the prompt; these are the English ones.
    auto button = [&](const std::string& name, double left, double top, const std::string& sprite,
                      const std::string& english, const std::string& color) {
        SceneNode b = PictureButton(name, Placement::TopLeft(left, top, BUTTON_WIDTH, BUTTON_HEIGHT), sprite);
        b.Child(SceneNode("Label")
                    .Rect(Placement::Fill(12))
                    .Component(Text(english, 36, Align::MiddleCenter, color, true)));
        return b;
    };
    const double sideGap = WIDTH - 2 * 70 - 2 * BUTTON_WIDTH;
    SceneNode dialog = Scrim(root);
    dialog
        .Component({{"type", "RateBoxDialogView"},
                    {"title", card + "/Title"},
                    {"message", card + "/Message"},
                    {"rateButton", card + "/Rate"},
                    {"postponeButton", card + "/Later"},
                    {"rejectButton", card + "/Never"}})
        .Child(
            SceneNode("Card")
                .Rect(Placement::Centred({0, 0}, {WIDTH, 920}))
                .Component(Image(Sprite("Panel_Background"), "", true))
                .Child(SceneNode("Emblem")
                           .Rect(Placement::TopLeft((WIDTH - 180) / 2, 50, 180, 180))
                           .Component(Image("Sprites/Logo/Logo_Emblem", "", false, true)))
                .Child(SceneNode("Title")
                           .Rect(Placement::TopBand(260, 90, 50, 50))
                           .Component(Text("Enjoying Sorvane?", 50, Align::MiddleCenter, Palette::Ink, true)))
                .Child(SceneNode("Message")
                           .Rect(Placement::TopBand(370, 260, 60, 60))
                           .Component(Text("", 38, Align::UpperCenter, Palette::Ink, false, true)))
                .Child(button("Rate", (WIDTH - BUTTON_WIDTH) / 2, 600, "Button_Primary", "Rate now", Palette::Surface))
                .Child(button("Later", 70, 760, "Button_Rounded", "Later", Palette::Ink))
                .Child(
                    button("Never", 70 + BUTTON_WIDTH + sideGap, 760, "Button_Rounded", "No, thanks", Palette::Ink)));
    return dialog;
}

}  // namespace RatingDialog
