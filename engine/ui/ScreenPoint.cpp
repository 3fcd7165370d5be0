#include "engine/ui/ScreenPoint.h"

#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine {

std::optional<Vec2> ScreenPointOf(const GameObject& object) {
    auto* rect = dynamic_cast<RectTransform*>(object.GetTransform());
    if (const Canvas* canvas = object.GetComponentInParent<Canvas>(); canvas && rect)
        return canvas->WorldToScreenPoint(rect->TransformPoint(Vec3(rect->GetRect().Center())));
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    Vec3 screen = camera->WorldToScreenPoint(object.GetTransform()->Position());
    if (!camera->Orthographic() && screen.z <= 0) return std::nullopt;
    return screen.XY();
}

}  // namespace engine
