#pragma once
#include "app/ui/FollowsTarget.h"

namespace engine {
class Camera;
}

// On screens at least `_fromAspect` wide (width / height of the main camera) keeps its
// rectangle's horizontal centre at the horizontal centre of `_target`, wherever and however
// wide the target is; on narrower ones the rectangle stands at the local x it had at creation.
// Every frame, writing only when the place changed.
class CentredOver : public FollowsTarget {
    SORVANE_COMPONENT(CentredOver)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    float _fromAspect = 1;
    float _ownX = 0;  // the local x at creation
    engine::Ref<engine::Camera> _camera;
};
