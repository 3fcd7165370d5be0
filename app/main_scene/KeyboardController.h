#pragma once
#include <memory>
#include <vector>

#include "app/common/Singleton.h"
#include "app/main_scene/KeyProperty.h"
#include "app/records/Note.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollStrip.h"

// Builds the on-screen keyboard of the current instrument (one key per note, black keys on
// the white key a semitone above), presses and releases keys by pointer, relabels them on a
// naming change and resizes them in steps, carrying the chosen size to every new keyboard.
class KeyboardController : public Singleton<KeyboardController> {
    SORVANE_COMPONENT(KeyboardController)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    void GenerateKeyboard(const std::vector<Note>& notes);
    void DestroyKeyboard();
    void ReleaseKeys();
    void UpdateNaming();
    void ResizeKeyboard(bool isIncreasing);
    void SetResizedValues(float whiteWidth, float blackWidth, float blackPositionX);
    void ReturnResizedKeyboard();

    static bool IsBlackKey(int midiNumber);
    const std::vector<engine::Ref<KeyProperty>>& WhiteKeys() const { return whiteKeysList; }
    const std::vector<engine::Ref<KeyProperty>>& BlackKeys() const { return blackKeysList; }

    std::shared_ptr<engine::Template> whiteKey;
    std::shared_ptr<engine::Template> blackKey;
    engine::Ref<engine::Transform> keysParent;
    engine::Ref<engine::Button> btnPlus;
    engine::Ref<engine::Button> btnMinus;
    // The row's own scrolling under the keys: once a press slides far enough to scroll, the key
    // it pressed is let go.
    engine::Ref<engine::ScrollStrip> keysScroll;

private:
    // The keys' starting size, until the user resizes them: on a row wider than the keys at
    // their normal size (a landscape screen), as many resize steps larger as fit in the row,
    // so that the keys fill it; followed when the row's width changes.
    void FitKeysToRow();
    void SetBlackKeyPosition(KeyProperty& item);
    // The names of a key in the current convention: its label, and the octave mark of a C key.
    void Label(KeyProperty& key) const;
    KeyProperty* MakeKey(const std::shared_ptr<engine::Template>& source);
    KeyProperty* KeyUnderPointer() const;

    engine::Ref<MainSceneController> sceneController;
    engine::Ref<OutputController> outputController;
    bool wasGenerated = false;
    bool wasResized = false;
    std::vector<engine::Ref<KeyProperty>> whiteKeysList;
    std::vector<engine::Ref<KeyProperty>> blackKeysList;
    float resizedWhiteKeyWidth = 0;
    float resizedBlackKeyWidth = 0;
    float resizedBlackKeyPositionX = 0;
    float fittedRowWidth = -1;  // the row's width the keys were last fitted to
};
