#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

// The common part of the rules that place their own rectangle against another one (`_target`)
// wherever that one is, under any parent, place, scale or turn: both are measured as boxes in
// the own parent's space, where the own rectangle is laid out; the rule applies when the
// component is enabled and every frame.
class FollowsTarget : public engine::Component {
public:
    Requirements Needs() const override { return {.rectTransform = true}; }
    void OnEnable() override { Update(); }

    // A place this close to where the rule puts it (canvas units, far below a pixel) is kept:
    // recomputed from the values written the frame before, it comes out a float's step apart,
    // and a steady screen must not be laid out again every frame for that.
    static constexpr float PLACE_TOLERANCE = 1e-3f;

protected:
    struct Box {
        engine::Vec2 low, high;
        engine::Vec2 Size() const { return high - low; }
    };
    engine::RectTransform* Own() const;
    // The box around `rect`'s corners in the own parent's space.
    Box InOwnParent(const engine::RectTransform& rect) const;

    engine::Ref<engine::RectTransform> _target;
};
