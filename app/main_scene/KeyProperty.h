#pragma once
#include <string>

#include "app/common/Constants.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class KeyboardController;
class MainSceneController;
class OutputController;

// One key of the on-screen keyboard: its note, its label, its pressed state and its size.
class KeyProperty : public engine::Component {
    SORVANE_COMPONENT(KeyProperty)
public:
    static constexpr engine::Color WHITE_RELEASED{1, 1, 1, 1};
    static constexpr engine::Color WHITE_PRESSED{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    static constexpr engine::Color BLACK_RELEASED{0, 0, 0, 1};
    static constexpr engine::Color BLACK_PRESSED{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

    void Down();
    void Up();
    // A black key shows the two spellings of "C♯/D♭" on two lines, the sharp one on top.
    void SetNoteNameTxt(const std::string& text);
    // The small mark under a C key's name: the name with the written octave, as the staff
    // shows it ("C5"); none on other keys.
    void SetOctaveTxt(const std::string& text);
    void Resize(bool isIncreasing);
    void SetResizedValues(float newWidth, float newPosition);

    KeyType type = KeyType::White;
    int midiKey = 0;
    std::string noteName;
    int writtenOctave = -1;  // the octave of the note's staff picture; -1 when unknown
    bool IsPressed() const { return isPressed; }
    engine::RectTransform* Rect() const { return rectTransform.Get(); }

private:
    void ResizeWhite(bool isIncreasing);
    void ResizeBlack(bool isIncreasing);
    void SetWidth(float width);
    // The collider spans the key's rectangle: same width, centred on it.
    void FitColliderWidth(float width);

    engine::Ref<engine::Text> txtNoteName;
    engine::Ref<engine::Text> txtOctave;  // the child "Octave", when the key has one
    bool isPressed = false;
    engine::Ref<MainSceneController> sceneController;
    engine::Ref<OutputController> outputController;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<KeyboardController> keyboardController;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    float newWidthX = 0;
    float newPositionX = 0;
    engine::Ref<engine::Image> image;
};
