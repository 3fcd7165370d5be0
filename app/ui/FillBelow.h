#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

// Keeps the top edge of its rectangle, which stretches over its parent's height, at the bottom
// edge of another rectangle under the same top edge (a top bar), its own bottom edge where it
// was: a panel below the bar fills the room left whatever the bar's place. While a rectangle of
// `_clearOf` is shown under it (across its width, its top above the bottom edge), the bottom
// edge rises to `_clearance` above the highest such top, so that they do not overlap. Every
// frame, writing only when an edge moved.
class FillBelow : public engine::Component {
    SORVANE_COMPONENT(FillBelow)
public:
    void Fields(engine::FieldVisitor& v) override;
    Requirements Needs() const override { return {.rectTransform = true}; }
    void Awake() override;
    void OnEnable() override { Update(); }
    void Update() override;

private:
    // The bottom edge's offset from the parent's bottom edge this frame.
    float Bottom() const;

    engine::Ref<engine::RectTransform> _target;
    float _margin = 0;  // added to the target's bottom edge (up is positive)
    std::vector<engine::Ref<engine::RectTransform>> _clearOf;
    float _clearance = 0;
    engine::Ref<engine::RectTransform> _rectTransform;
    float _bottom = 0;  // the bottom edge's offset from the parent's, found at creation
};
