#include "tools/main_scene/Widgets.h"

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

}  // namespace Widgets
