#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

// Keeps one side edge of its rectangle `_gap` short of the left edge of `_target` (in its
// parent's units), the other edge where it is, every frame, whatever the target's parent,
// place or scale: a view beside a column ends where the column begins (`Right`, its right
// edge), and the backdrop behind the column begins there too (`Left`), wherever the layout
// puts the column. Writes only when the edge moved.
class ReachTo : public engine::Component {
    SORVANE_COMPONENT(ReachTo)
public:
    enum class Edge : int32_t { Right = 0, Left = 1 };

    void Fields(engine::FieldVisitor& v) override;
    Requirements Needs() const override { return {.rectTransform = true}; }
    void OnEnable() override { Update(); }
    void Update() override;

private:
    engine::Ref<engine::RectTransform> _target;
    Edge _edge = Edge::Right;
    float _gap = 0;
};
