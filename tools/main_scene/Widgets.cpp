#include "tools/main_scene/Widgets.h"

#include "tools/main_scene/Palette.h"

namespace Widgets {

using namespace Components;

std::string Sprite(const std::string& file) { return "Sprites/UI/" + file; }

SceneNode PictureButton(const std::string& name, const Placement& where, const std::string& sprite) {
    SceneNode button(name);
    button.Rect(where).Component(Image(Sprite(sprite), "", true)).Component(Button());
    return button;
}

SceneNode IconButton(const std::string& name, const Placement& where, const std::string& icon) {
    SceneNode glyph("Icon");
    glyph.Rect(Placement::Fill(20)).Component(Image(Sprite(icon)));
    SceneNode button(name);
    button.Rect(where).Component(Image(Sprite("Button_Circle"), "", true)).Component(Button()).Child(std::move(glyph));
    return button;
}

SceneNode PhraseLabel(const std::string& name, const Placement& where, const std::string& phrase,
                      const std::string& english, double fontSize, int alignment, const std::string& color, bool bold,
                      bool wrap) {
    SceneNode label(name);
    label.Rect(where).Component(Text(english, fontSize, alignment, color, bold, wrap)).Component(LocalizedText(phrase));
    return label;
}

SceneNode TextButton(const std::string& name, const Placement& where, const std::string& sprite,
                     const std::string& phrase, const std::string& english, const std::string& textColor) {
    SceneNode button = PictureButton(name, where, sprite);
    button.Child(PhraseLabel("Label", Placement::Fill(12), phrase, english, 38, Align::MiddleCenter, textColor, true));
    return button;
}

SceneNode Switch(const std::string& name, const Placement& where, const std::string& path) {
    SceneNode off("Off");
    off.Rect(Placement::Centred({0, 0}, {160, 96})).Component(Image(Sprite("Switch_Off")));
    SceneNode on("On");
    on.Rect(Placement::Centred({0, 0}, {160, 96})).Component(Image(Sprite("Switch_On")));
    SceneNode toggle(name);
    toggle.Rect(where)
        .Component(Fill(Palette::Clear, true))
        .Component({{"type", "Toggle"}, {"isOn", false}, {"graphic", path + "/On"}})
        .Child(std::move(off))
        .Child(std::move(on));
    return toggle;
}

SceneNode Scrim(const std::string& name) {
    SceneNode scrim(name);
    scrim.Rect(Placement::Fill()).Component(Fill(Palette::Scrim, true));
    return scrim;
}

SceneNode RadioMark(double left, double size) {
    SceneNode check("Check");
    check.Rect(Placement::Fill()).Component(Image("Sprites/Markers/Marker_Closed"));
    SceneNode radio("Radio");
    radio.Rect({{0, 0.5}, {0, 0.5}, {0, 0.5}, {left, 0}, {size, size}})
        .Component(Image("Sprites/Markers/Marker_Open"))
        .Child(std::move(check));
    return radio;
}

Json VerticalList(double spacing) {
    return {{"type", "VerticalLayoutGroup"},  {"spacing", spacing},          {"childAlignment", Align::UpperLeft},
            {"childControlWidth", true},      {"childControlHeight", false}, {"childForceExpandWidth", true},
            {"childForceExpandHeight", false}};
}

Json HorizontalRow(double spacing) {
    return {{"type", "HorizontalLayoutGroup"}, {"spacing", spacing},          {"childAlignment", Align::UpperLeft},
            {"childControlWidth", false},      {"childControlHeight", false}, {"childForceExpandWidth", false},
            {"childForceExpandHeight", false}};
}

}  // namespace Widgets
