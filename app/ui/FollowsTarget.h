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
