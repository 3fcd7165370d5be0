#include "tools/main_scene/Templates.h"

#include "tools/main_scene/Palette.h"
#include "tools/main_scene/Widgets.h"

namespace {

// The tag the keyboard's touch test looks for.
constexpr const char* PIANO_KEY_TAG = "PianoKey";

Json Collider(V2 size, V2 offset) {
    return {{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}, {"offset", {offset.x, offset.y}}};
}

Json KeyProperty(int keyType) { return {{"type", "KeyProperty"}, {"keyType", keyType}}; }

// A text along the bottom of a key, as wide as the key whatever its size; a name too long
// for the key in some convention is drawn smaller (best fit). It reads upright on a keyboard
// turned on its side too.
SceneNode KeyText(const std::string& name, double bottom, double height, double fontSize, const std::string& color) {
    Json text = Components::Text("", fontSize, Align::MiddleCenter, color, true);
    text["bestFit"] = true;
    SceneNode label(name);
    label.Rect(Placement::BottomBand(bottom, height, 6, 6)).Component(text).Component({{"type", "StaysUpright"}});
    return label;
}

}  // namespace

namespace Templates {

SceneNode WhiteKey() {
    using namespace Components;
    SceneNode key("WhiteKey");
    // The row lays the keys out; its pivot is the key's centre, so the collider needs no offset.
    key.Tag(PIANO_KEY_TAG)
        .Rect({{0, 1}, {0, 1}, {0.5, 0.5}, {0, 0}, {WHITE_KEY_WIDTH, WHITE_KEY_HEIGHT}})
        .Component(Image("Sprites/Piano/Key_White", Palette::White, true))
        .Component(Collider({WHITE_KEY_WIDTH, WHITE_KEY_HEIGHT}, {0, 0}))
        .Component(KeyProperty(0))
        // The name, and under it on a C key the note with its octave ("C5").
        .Child(KeyText("Label", 40, 56, 34, Palette::Ink))
        .Child(KeyText("Octave", 8, 34, 24, Palette::Muted));
    return key;
}

SceneNode BlackKey() {
    using namespace Components;
    SceneNode key("BlackKey");
    // The key's releases paint it pure black, so the template is black from the start; the
    // white key's picture gives it its shape (a tint would not show on the black picture).
    key.Tag(PIANO_KEY_TAG)
        .Rect({{0, 0}, {0, 0}, {0.5, 0}, {13, BLACK_KEY_BOTTOM}, {BLACK_KEY_WIDTH, BLACK_KEY_HEIGHT}})
        .Component(Image("Sprites/Piano/Key_White", Palette::Black, true))
        .Component(Collider({BLACK_KEY_WIDTH, BLACK_KEY_HEIGHT}, {0, BLACK_KEY_HEIGHT / 2}))
        .Component(KeyProperty(1))
        // The two spellings on two lines, the sharp one on top.
        .Child(KeyText("Label", 12, 92, 28, Palette::Surface));
    return key;
}

SceneNode ListEntry(const std::string& name) {
    using namespace Components;
    SceneNode radio = Widgets::RadioMark(36, 72);
    SceneNode label("Label");
    label.Rect({{0, 0}, {1, 1}, {0.5, 0.5}, {(136 - 32) / 2.0, 0}, {-(136 + 32), 0}})
        .Component(Text("", 40, Align::MiddleLeft, Palette::Ink, false, true));
    SceneNode divider("Divider");
    divider.Rect(Placement::BottomBand(0, 2, 36, 36)).Component(Fill(Palette::Line));

    SceneNode entry(name);
    entry.Rect({{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0, 0}, {880, ENTRY_HEIGHT}})
        .Component(Fill(Palette::Surface, true))
        .Component({{"type", "Toggle"}, {"isOn", false}, {"graphic", name + "/Radio/Check"}})
        .Child(std::move(radio))
        .Child(std::move(label))
        .Child(std::move(divider));
    return entry;
}

}  // namespace Templates
