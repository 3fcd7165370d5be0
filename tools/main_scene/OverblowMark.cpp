#include "tools/main_scene/OverblowMark.h"

#include "tools/main_scene/Palette.h"

namespace OverblowMark {

using namespace Components;

SceneNode Node(const Placement& where, const std::string& path) {
    SceneNode label("Label");
    label.Rect(Placement::TopBand(0, 96)).Component(Text("", 72, Align::MiddleCenter, Palette::Surface, true));
    SceneNode disc("Disc");
    disc.Rect(Placement::TopBand(0, 96, 0, 0)).Component(Image("Sprites/UI/Button_Circle", Palette::Primary));
    SceneNode caption("Caption");
    caption.Rect(Placement::BottomBand(0, 40))
        .Component(Text("overblow", 26, Align::MiddleCenter, Palette::Ink, true))
        .Component(LocalizedText("OverblowMark"));
    SceneNode mark("Mark");
    mark.Inactive().Rect(Placement::Fill()).Child(std::move(disc)).Child(std::move(label)).Child(std::move(caption));
    SceneNode node("Overblow");
    node.Rect(where)
        .Component({{"type", "OverblowMark"}, {"_mark", path + "/Mark"}, {"_label", path + "/Mark/Label"}})
        .Child(std::move(mark));
    return node;
}

}  // namespace OverblowMark
