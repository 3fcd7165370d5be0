#include "engine/ui/CanvasViewport.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasViewport::Fields(FieldVisitor& v) { v.Field("rect", rect); }

void CanvasViewport::Follow() {
    Camera* camera = GetComponent<Camera>();
    RectTransform* target = rect.Get();
    const Canvas* canvas = target ? target->GetGameObject()->GetComponentInParent<Canvas>() : nullptr;
    auto width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
    if (!camera || !canvas || width <= 0 || height <= 0) return;
    Vec3 corners[4];
    target->GetWorldCorners(corners);
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vec3& corner : corners) {
        Vec2 p = canvas->WorldToScreenPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    camera->SetViewportRect(lo.x / width, lo.y / height, (hi.x - lo.x) / width, (hi.y - lo.y) / height);
}

}  // namespace engine
