#include "app/three_d/HoleNumberPlace.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace {

const engine::Camera* PerspectiveCameraSeeing(int layer) {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    for (const engine::Camera* c : world->FindObjectsOfType<engine::Camera>())
        if (c->Enabled() && !c->Orthographic() && c->Sees(layer)) return c;
    return nullptr;
}

}  // namespace

std::optional<engine::Vec3> HoleNumberPlace(const engine::GameObject& hole, const engine::Canvas& canvas,
                                            float offset) {
    const engine::GameObject* site =
        hole.GetTransform()->ChildCount() > 0 ? hole.GetTransform()->GetChild(0)->GetGameObject() : nullptr;
    const engine::Camera* camera = site ? PerspectiveCameraSeeing(site->Layer()) : nullptr;
    if (!camera) return std::nullopt;
    const engine::Transform& at = *site->GetTransform();
    engine::Vec3 centre = at.Position();
    engine::Vec3 onAxis = hole.GetTransform()->TransformPoint({0, at.LocalPosition().y, 0});
    engine::Vec3 toCamera = camera->GetTransform()->Position() - centre;
    if (engine::Vec3::Dot(centre - onAxis, toCamera) <= 0) return std::nullopt;
    engine::Vec3 seen = camera->WorldToScreenPoint(centre);
    auto width = static_cast<float>(camera->PixelWidth()), height = static_cast<float>(camera->PixelHeight());
    if (seen.z <= camera->NearClipPlane() || seen.x < 0 || seen.y < 0 || seen.x > width || seen.y > height)
        return std::nullopt;
    int viewport[4];
    camera->ViewportPixels(viewport);
    engine::Vec2 screen{static_cast<float>(viewport[0]) + seen.x,
                        static_cast<float>(engine::Screen::Height() - viewport[1] - viewport[3]) + seen.y};
    engine::Vec3 place = canvas.ScreenToWorldPoint(screen);
    engine::Vec3 left = place - engine::Vec3{offset, 0, 0};
    engine::Vec2 leftOnScreen = canvas.WorldToScreenPoint(left);
    bool leftInView = leftOnScreen.x - (screen.x - leftOnScreen.x) >= static_cast<float>(viewport[0]);
    return leftInView ? left : place + engine::Vec3{offset, 0, 0};
}
