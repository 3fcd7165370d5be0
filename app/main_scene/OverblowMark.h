#pragma once
#include <cstddef>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

class Note;

// The "+" beside the fingering picture: shown, one "+" per octave, while the current fingering
// is overblown (the same fingering as a note an octave lower, as on the whistle's second
// octave), hidden otherwise. It follows the main scene's current note and variant.
class OverblowMark : public engine::Component {
    SORVANE_COMPONENT(OverblowMark)
public:
    void Fields(engine::FieldVisitor& v) override;
    void LateUpdate() override;

    engine::Ref<engine::GameObject> _mark;  // shown while there is a "+"
    engine::Ref<engine::Text> _label;

private:
    const Note* shownNote = nullptr;
    size_t shownVariant = 0;
    int octaves = 0;
};
