#include "tools/main_scene/Notices.h"

#include "tools/main_scene/Palette.h"

namespace {

constexpr double BELOW_TOP_BAR = 264 + 28;
constexpr double WIDTH = 900;
constexpr double HEIGHT = 132;

}  // namespace

namespace Notices {

using namespace Components;

SceneNode Toast() {
    SceneNode label("Label");
    label.Rect(Placement::Fill(20)).Component(Text("", 40, Align::MiddleCenter, Palette::Surface, true, true));
    SceneNode panel("Panel");
    // The light pill tinted with ink: the rounded shape and its shadow, dark.
    panel.Inactive()
        .Rect(Placement::Fill())
        .Component(Image("Sprites/UI/Button_Rounded", Palette::Ink))
        .Child(std::move(label));
    SceneNode notice("Notice");
    notice.Rect({{0.5, 1}, {0.5, 1}, {0.5, 1}, {0, -BELOW_TOP_BAR}, {WIDTH, HEIGHT}})
        .Component({{"type", "NoticeView"}, {"_panel", "Canvas/Notice/Panel"}, {"_label", "Canvas/Notice/Panel/Label"}})
        .Child(std::move(panel));
    return notice;
}

}  // namespace Notices
