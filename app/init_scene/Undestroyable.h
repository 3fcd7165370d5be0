#pragma once
#include "engine/scene/Component.h"

// Makes its scene object, with everything under it, survive scene changes. It acts once, at
// its creation; it has no fields and no operations. The engine keeps whole trees together,
// so on an object that is not a root it is the object's root tree that moves.
class Undestroyable : public engine::Component {
    SORVANE_COMPONENT(Undestroyable)
public:
    void Awake() override;
};
