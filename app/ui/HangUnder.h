#pragma once
#include "app/ui/FollowsTarget.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

// While `_while` is shown, keeps its rectangle centred under the bottom edge of `_target`,
// `_gap` below it (in its parent's units), every frame: a button that stands under a picture
// wherever the layout puts the picture. While `_while` is hidden it leaves the rectangle where
// other rules put it. With `_untilAspect` set, it hangs only on screens narrower than that
// (width / height of the main camera): on wider ones, while `_while` is shown, the rectangle
// stands at the local position it had at creation.
class HangUnder : public FollowsTarget {
    SORVANE_COMPONENT(HangUnder)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    // Hangs under `target` from now on, on screens narrower than `untilAspect` (0: on every screen).
    void HangFrom(engine::RectTransform* target, float untilAspect);

private:
    bool Hangs() const;

    engine::Ref<engine::GameObject> _while;
    float _gap = 0;
    float _untilAspect = 0;
    engine::Vec2 _ownPlace;  // the local position at creation
    engine::Ref<engine::Camera> _camera;
};
