#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

// Space kept free inside a layout's rectangle, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    void Fields(FieldVisitor& v);
};

// Lays out its active children in a row, left to right in sibling order, inside its
// rectangle less the padding, with `spacing` between neighbours.
//
// Widths: with childControlWidth and childForceExpandWidth the children share the row's
// width equally; otherwise each keeps its own width (so keys of two widths stay as they
// are), and childForceExpandWidth alone widens the slots to fill the row, each child
// placed in its slot by the alignment. Heights: with childControlHeight and
// childForceExpandHeight the children get the inner height; otherwise each keeps its own.
// The row as a whole, and each child across it, is placed by childAlignment (a row wider
// than the rectangle overflows on the sides the alignment gives).
//
// Children are given point anchors at the parent's top left corner; their pivots stay.
// The layout is recomputed every frame (LateUpdate) and when the group is enabled, so
// added, removed or resized children are placed by the end of the frame; SetLayout()
// applies it at once.
class HorizontalLayoutGroup : public Component {
    SORVANE_COMPONENT(HorizontalLayoutGroup)
public:
    void Fields(FieldVisitor& v) override;
    void OnEnable() override { SetLayout(); }
    void LateUpdate() override { SetLayout(); }

    void SetLayout();

    RectOffset padding;
    float spacing = 0;
    TextAlignment childAlignment = TextAlignment::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

private:
    std::vector<RectTransform*> LaidOutChildren() const;
};

}  // namespace engine
