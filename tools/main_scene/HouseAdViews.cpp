#include "tools/main_scene/HouseAdViews.h"

#include "tools/main_scene/Palette.h"
#include "tools/main_scene/Widgets.h"

namespace {

using namespace Components;
using namespace Widgets;

// The small "Ad" mark every house ad carries.
SceneNode Badge(const Placement& where, double fontSize) {
    SceneNode badge("Badge");
    badge.Rect(where)
        .Component(Fill(Palette::Muted))
        .Child(PhraseLabel("Label", Placement::Fill(), "AdBadge", "Ad", fontSize, Align::MiddleCenter, Palette::Surface,
                           true));
    return badge;
}

}  // namespace

namespace HouseAdViews {

SceneNode Banner() {
    const std::string root = "HouseAdBanner";
    SceneNode face("Face");
    face.Rect(Placement::Fill(2)).Component(Fill(Palette::Surface));
    SceneNode banner(root);
    banner.Rect({{1, 0}, {1, 0}, {1, 0}, {-16, 16}, {BANNER_WIDTH, BANNER_HEIGHT}})
        .Component(Fill(Palette::Line, true))
        .Component(Button())
        .Component({{"type", "HouseAdView"},
                    {"picture", root + "/Picture"},
                    {"title", root + "/Title"},
                    {"text", root + "/Text"},
                    {"actionButton", root}})
        .Child(std::move(face))
        .Child(SceneNode("Picture")
                   .Rect(Placement::TopLeft(20, 10, 80, 72))
                   .Component(Image("", Palette::White, false, true)))
        .Child(Badge(Placement::TopLeft(12, 88, 96, 22), 16))
        .Child(SceneNode("Title")
                   .Rect(Placement::TopLeft(120, 12, BANNER_WIDTH - 120 - 12, 50))
                   .Component(Text("", 30, Align::MiddleLeft, Palette::Ink, true)))
        .Child(SceneNode("Text")
                   .Rect(Placement::TopLeft(120, 62, BANNER_WIDTH - 120 - 12, 44))
                   .Component(Text("", 24, Align::MiddleLeft, Palette::Muted)));
    return banner;
}

SceneNode Interstitial() {
    const std::string root = "HouseAdInterstitial";
    // The label shows the ad's own action text.
    SceneNode action = PictureButton("Action", Placement::Centred({0, -520}, {360, 120}), "Button_Primary");
    action.Child(SceneNode("Label")
                     .Rect(Placement::Fill(12))
                     .Component(Text("", 38, Align::MiddleCenter, Palette::Surface, true)));
    SceneNode ad(root);
    ad.Rect(Placement::Fill())
        .Component(Image(Sprite("Background"), "", true))
        .Component({{"type", "HouseAdView"},
                    {"picture", root + "/Picture"},
                    {"title", root + "/Title"},
                    {"text", root + "/Text"},
                    {"actionLabel", root + "/Action/Label"},
                    {"actionButton", root + "/Action"},
                    {"closeButton", root + "/Close"}})
        .Child(Badge({{0, 1}, {0, 1}, {0, 1}, {40, -60}, {90, 48}}, 32))
        .Child(PictureButton("Close", Placement::TopRight(24, 24, 120, 120), "Icon_Close"))
        .Child(SceneNode("Picture")
                   .Rect(Placement::Centred({0, 330}, {540, 615}))
                   .Component(Image("", Palette::White, false, true)))
        .Child(SceneNode("Title")
                   .Rect(Placement::Centred({0, -90}, {960, 110}))
                   .Component(Text("", 58, Align::MiddleCenter, Palette::Ink, true, true)))
        .Child(SceneNode("Text")
                   .Rect(Placement::Centred({0, -270}, {900, 220}))
                   .Component(Text("", 40, Align::UpperCenter, Palette::Ink, false, true)))
        .Child(std::move(action));
    return ad;
}

}  // namespace HouseAdViews
