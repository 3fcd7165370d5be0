#pragma once
#include "app/ui/FollowsTarget.h"

namespace engine {
class GameObject;
}

// While `_while` is shown, keeps its rectangle centred under the bottom edge of `_target`,
// `_gap` below it (in its parent's units), every frame: a button that stands under a picture
// wherever the layout puts the picture. While `_while` is hidden it leaves the rectangle where
// other rules put it.
class HangUnder : public FollowsTarget {
    SORVANE_COMPONENT(HangUnder)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> _while;
    float _gap = 0;
};
