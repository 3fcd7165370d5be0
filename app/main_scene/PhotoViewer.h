#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// The full-screen viewer of the fingering photo: its open button (the magnifier beside the
// photo) shows `stage` with the photo that `source` shows, fitted to the screen's height,
// under an orthographic camera that the fingers move, zoom and roll (its TouchCamera); the
// close button hides it again. The viewer's own object stays active so that it can be opened.
class PhotoViewer : public engine::Component {
    SORVANE_COMPONENT(PhotoViewer)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void Open();
    void Close();
    bool IsOpen() const { return stage && stage->ActiveSelf(); }

    engine::Ref<engine::Image> source;
    engine::Ref<engine::Button> openButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::GameObject> stage;
    engine::Ref<engine::SpriteRenderer> photo;
    engine::Ref<engine::Camera> viewCamera;

private:
    // Of the photo's height, the part that the camera shows at first.
    static constexpr float FIT = 1.08f;
};
