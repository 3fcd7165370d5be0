#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Clips what is drawn under this object (not the object's own graphics) to its rectangle's
// bounds on the screen, and lets pointers reach those graphics only inside it: a row that
// scrolls past the ends of its viewport shows, and takes taps, only within the viewport.
// The bounds are the rectangle's axis-aligned box on the screen, exact for a rectangle turned
// by whole quarter turns; masks inside masks clip to where they overlap.
class RectMask : public Component {
    SORVANE_COMPONENT(RectMask)
};

}  // namespace engine
