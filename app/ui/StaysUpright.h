#pragma once
#include "engine/core/Quat.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

// Keeps a label upright on the screen whatever quarter turn its parent has there (a key of a
// keyboard panel stood on its side): the label turns back about its centre, and where the turn
// is a quarter or three its box is transposed about its centre (its width on the screen is its
// height before and the other way round), so that the text keeps the room it had. Its own
// placement, against a parent of any size, is the one it came with; it is applied again after
// the frame's layout (the parent may have been resized), writing only what changed.
class StaysUpright : public engine::Component {
    SORVANE_COMPONENT(StaysUpright)
public:
    void Fields(engine::FieldVisitor& v) override;
    Requirements Needs() const override { return {.rectTransform = true}; }
    void Awake() override;
    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;

private:
    struct Placement {
        engine::Vec2 anchorMin, anchorMax, pivot, position, size;
    };
    bool captured = false;
    Placement own;
    engine::Quat ownTurn;
    int quarterTurns = 0;  // the parent's on the screen, counter-clockwise, 0 to 3
};
