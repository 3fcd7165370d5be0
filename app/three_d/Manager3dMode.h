#pragma once
#include <string>
#include <vector>

#include "app/three_d/ControlCamera.h"
#include "app/ui/HangUnder.h"
#include "engine/core/Ref.h"
#include "engine/mesh/Animator.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"

// One instrument of the 3D variant: its model, the hands' animator and mesh, its hole markers.
struct Instrument3d {
    std::string fluteName;
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SkinnedMeshRenderer> hands;
    std::vector<engine::Ref<engine::GameObject>> holes;
    ViewpointSet viewpoints;  // the camera's viewpoints for this model
    void Fields(engine::FieldVisitor& v);
};

// The play button's place while the piano panel is shown in the 3D variant, which hides the
// photo that the button hangs under in 2D: its rule (`rule`) hangs it under `under` instead,
// on screens narrower than `untilAspect`, where the panel lies along the bottom; on wider
// ones, with the panel on its side, the button keeps its place among the note buttons.
struct PianoPlay3d {
    engine::Ref<HangUnder> rule;
    engine::Ref<engine::RectTransform> under;
    float untilAspect = 0;
    void Fields(engine::FieldVisitor& v);
};

// The bridge between the note display and the 3D model: the hands play the state named by each
// fingering shown, the model's hole markers stand in for the display's holes, a button shows
// or hides the hands, and the panorama button steps the camera. Changing the instrument shows
// that instrument's model, hands and holes (its `holes`, `_animator` and `handsMesh` become
// the instrument's).
class Manager3dMode : public engine::Component {
    SORVANE_COMPONENT(Manager3dMode)
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

    // The active manager; null once it is gone.
    static Manager3dMode* Instance() { return instance.Get(); }

    void PlayNote(const std::string& nameNote);
    void OnClickPanorama();
    void OnButton3dMode();
    // Shows the 3D instrument of that name (the first one when none has it).
    void ShowInstrument(const std::string& fluteName);

    std::vector<engine::Ref<engine::GameObject>> holes;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::SkinnedMeshRenderer> handsMesh;
    std::vector<Instrument3d> instruments;
    PianoPlay3d pianoPlay;

private:
    void Create3dMode();
    void ReplaceDisplayHoles();

    static inline engine::Ref<Manager3dMode> instance;
    engine::Ref<engine::Button> button3DMode;
    engine::Ref<engine::Button> buttonPanorama;
    int numMod = 0;
    engine::Ref<ControlCamera> controlCamera;
};
