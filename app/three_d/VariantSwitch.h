#pragma once
#include <string>

#include "engine/core/FrameTask.h"
#include "engine/scene/Component.h"

// The top bar's switch between the 2D and the 3D variant of the main scene: it remembers the
// chosen variant and reloads the main scene in it, keeping the instrument and the convention
// (both in the preferences) and the note with its fingering, which the reloaded scene's
// switch shows once the scene has shown its first note. The settings panel's view choice
// switches through Open as well.
class VariantSwitch : public engine::Component {
    SORVANE_COMPONENT(VariantSwitch)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    void OnSwitchClick() { Open(to3D); }
    // Remembers the variant and reloads the main scene in it, the note kept.
    static void Open(bool to3D);

    // The variant this switch opens.
    bool to3D = true;

private:
    engine::FrameTask ShowKeptNote();
};
