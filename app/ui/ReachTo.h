#pragma once
#include <cstdint>

#include "app/ui/FollowsTarget.h"

// Keeps one side edge of its rectangle `_gap` short of the left edge of `_target` (in its
// parent's units), the other edge where it is, every frame: a view beside a column ends where
// the column begins (`Right`, its right edge), and the backdrop behind the column begins there
// too (`Left`), wherever the layout puts the column. Writes only when the edge moved.
class ReachTo : public FollowsTarget {
    SORVANE_COMPONENT(ReachTo)
public:
    enum class Edge : int32_t { Right = 0, Left = 1 };

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

private:
    Edge _edge = Edge::Right;
    float _gap = 0;
};
