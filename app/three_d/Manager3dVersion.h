#pragma once
#include "engine/scene/Component.h"

// The main scene's variant: when Is3D is set, enabling it builds the 3D variant (the
// "3DInstrument" template at the scene's root) and hides the 2D top bar.
class Manager3dVersion : public engine::Component {
    SORVANE_COMPONENT(Manager3dVersion)
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

    // The scene's marker, or null.
    static Manager3dVersion* InScene();

    bool Is3D = false;
};
