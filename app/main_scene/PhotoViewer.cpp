#include "app/main_scene/PhotoViewer.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void PhotoViewer::Fields(engine::FieldVisitor& v) {
    v.Field("source", source);
    v.Field("openButton", openButton);
    v.Field("closeButton", closeButton);
    v.Field("stage", stage);
    v.Field("photo", photo);
    v.Field("viewCamera", viewCamera);
}

void PhotoViewer::Awake() {
    if (openButton) openButton->onClick.AddListener([this] { Open(); });
    if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
}

void PhotoViewer::Open() {
    if (!stage || !photo || !viewCamera) return;
    const std::shared_ptr<engine::Sprite>& sprite = source ? source->GetSprite() : nullptr;
    photo->SetSprite(sprite);
    // The camera in front of the photo's centre, upright, the whole photo in sight.
    engine::Transform* eye = viewCamera->GetTransform();
    engine::Vec3 centre = photo->GetTransform()->Position();
    eye->SetPosition({centre.x, centre.y, centre.z - 10});
    eye->SetRotation(engine::Quat::Identity());
    float height = sprite && sprite->PixelsPerUnit() > 0 ? sprite->RectSize().y / sprite->PixelsPerUnit() : 0;
    viewCamera->SetOrthographicSize(height > 0 ? height / 2 * FIT : 1);
    stage->SetActive(true);
}

void PhotoViewer::Close() {
    if (stage) stage->SetActive(false);
}
