#pragma once
#include "app/ui/FollowsTarget.h"

// Counts its rectangle's left edge from the left edge of `_target` instead of its parent's:
// the offset the scene gives it from the parent's left edge is kept from the target's (the
// safe room, which a notch at the side of a phone held sideways insets from the screen's
// edge). A rectangle of its own width moves with that edge; one that stretches across its
// parent keeps its right edge and gives up the width. Every frame, writing only when the edge
// moved.
class LeftEdgeFrom : public FollowsTarget {
    SORVANE_COMPONENT(LeftEdgeFrom)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    // The side edges' offsets from their anchors as the scene placed them.
    float _sceneLeft = 0, _sceneRight = 0;
};
