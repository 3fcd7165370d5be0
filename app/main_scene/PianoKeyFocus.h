#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/ScrollStrip.h"

class KeyProperty;

// Keeps the current note's key in sight on the on-screen keyboard, which is wider than the
// screen: when the piano panel opens (this component is enabled) the keyboard's row is laid
// out at once and scrolled so that the key is centred in the first frame drawn, and while the
// panel is open a new current key that is out of sight (another note, a keyboard rebuilt for
// another instrument) is centred a frame later, once the row has been laid out without the
// old keys. A key pressed by the user is in sight already and leaves the keyboard where it is.
class PianoKeyFocus : public engine::Component {
    SORVANE_COMPONENT(PianoKeyFocus)
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    // After the layouts have placed the keys.
    void LateUpdate() override;

    engine::Ref<engine::ScrollStrip> strip;

private:
    // The key of the current note, or null while there is none.
    static KeyProperty* CurrentKey();
    // Places the keys now, since this component's turn in a frame may come before the row's.
    void LayOutRow() const;

    engine::Ref<KeyProperty> focusedKey;    // the key last brought into sight
    engine::Ref<KeyProperty> candidateKey;  // a new current key, waiting for its frame
};
