#include "tools/main_scene/FirstStartHint.h"

#include "tools/main_scene/Palette.h"

namespace FirstStartHint {

using namespace Components;

SceneNode Node(const Placement& where, const std::string& path, const std::string& dismissedBy,
               const std::vector<std::string>& coveredBy) {
    SceneNode label("Label");
    label.Rect(Placement::Fill(24))
        .Component(
            Text("\u21BB  Tap the instrument to turn it round", 36, Align::MiddleCenter, Palette::Surface, true, true))
        .Component(LocalizedText("HintTurnInstrument"));
    SceneNode panel("Panel");
    panel.Inactive()
        .Rect(Placement::Fill())
        .Component(Image("Sprites/UI/Panel_Background", Palette::Ink))
        .Child(std::move(label));
    SceneNode hint("TurnHint");
    hint.Rect(where)
        .Component({{"type", "OneTimeHint"},
                    {"_hintName", "TurnInstrument"},
                    {"_panel", path + "/Panel"},
                    {"_dismissedBy", dismissedBy},
                    {"_coveredBy", coveredBy}})
        .Child(std::move(panel));
    return hint;
}

}  // namespace FirstStartHint
