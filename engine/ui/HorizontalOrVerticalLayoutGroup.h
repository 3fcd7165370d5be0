#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

// Space kept free inside a layout's rectangle, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    void Fields(FieldVisitor& v);
};

// Lays out its active children one after another along one axis, in sibling order: a row
// from left to right (HorizontalLayoutGroup) or a column from top to bottom
// (VerticalLayoutGroup), inside its rectangle less the padding, with `spacing` between
// neighbours.
//
// Along the axis: with childControl<Size> and childForceExpand<Size> of that axis the
// children share its length equally; otherwise each keeps its own size (so keys of two
// widths stay as they are), and childForceExpand<Size> alone lengthens the slots to fill the
// axis, each child placed in its slot by the alignment. Across the axis: with both flags of
// the other size the children get the inner size; otherwise each keeps its own. The run as a
// whole, and each child across it, is placed by childAlignment (a run longer than the
// rectangle overflows on the sides the alignment gives).
//
// Children are given point anchors at the parent's top left corner; their pivots stay.
// The layout is recomputed every frame (LateUpdate) and when the group is enabled, so
// added, removed or resized children are placed by the end of the frame; SetLayout()
// applies it at once.
class HorizontalOrVerticalLayoutGroup : public Component {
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

protected:
    // 0: along x (a row); 1: along y (a column).
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis(axis) {}

private:
    std::vector<RectTransform*> LaidOutChildren() const;

    int axis;
};

}  // namespace engine
