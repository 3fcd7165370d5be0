#include "engine/ui/CanvasWalker.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

float Cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// What an object's children take from it: where they are, the alpha and raycast blocking of
// the canvas groups above them.
struct Inherited {
    Matrix4 parentToWorld;
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    Vec2 clipMin, clipMax;
};

// Narrows what the children show to the rectangle's box on the world's x-y plane.
void ClipTo(Inherited& inherited, const RectTransform& rect, const Matrix4& localToWorld) {
    Rect r = rect.GetRect();
    Vec2 min{0, 0}, max{0, 0};
    bool first = true;
    for (Vec2 corner : {r.Min(), Vec2{r.x, r.y + r.height}, r.Max(), Vec2{r.x + r.width, r.y}}) {
        Vec2 p = localToWorld.MultiplyPoint({corner.x, corner.y, 0}).XY();
        min = first ? p : Vec2{std::min(min.x, p.x), std::min(min.y, p.y)};
        max = first ? p : Vec2{std::max(max.x, p.x), std::max(max.y, p.y)};
        first = false;
    }
    if (inherited.clipped) {
        min = {std::max(min.x, inherited.clipMin.x), std::max(min.y, inherited.clipMin.y)};
        max = {std::min(max.x, inherited.clipMax.x), std::min(max.y, inherited.clipMax.y)};
    }
    inherited.clipped = true;
    inherited.clipMin = min;
    inherited.clipMax = max;
}

void WalkObject(const GameObject& object, const Inherited& above, const CanvasWalker::Visitor& visit);

}  // namespace

void UiElement::WorldCorners(Vec3 corners[4]) const {
    Rect r = rect->GetRect();
    corners[0] = localToWorld.MultiplyPoint({r.x, r.y, 0});
    corners[1] = localToWorld.MultiplyPoint({r.x, r.y + r.height, 0});
    corners[2] = localToWorld.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = localToWorld.MultiplyPoint({r.x + r.width, r.y, 0});
}

bool UiElement::ContainsWorldPoint(Vec2 point) const {
    if (clipped && (point.x < clipMin.x || point.x > clipMax.x || point.y < clipMin.y || point.y > clipMax.y))
        return false;
    Vec3 c[4];
    WorldCorners(c);
    // Inside a convex quad: on the same side of all four edges (either winding; edges count).
    bool anyNegative = false, anyPositive = false;
    for (int i = 0; i < 4; ++i) {
        float side = Cross(c[i].XY(), c[(i + 1) % 4].XY(), point);
        anyNegative = anyNegative || side < 0;
        anyPositive = anyPositive || side > 0;
    }
    return !(anyNegative && anyPositive);
}

void CanvasWalker::Walk(const Canvas& canvas, const Visitor& visit) {
    const GameObject* root = canvas.GetGameObject();
    if (!root->ActiveInHierarchy()) return;
    Inherited top;
    if (const Transform* parent = root->GetTransform()->Parent()) top.parentToWorld = parent->LocalToWorld();
    WalkObject(*root, top, visit);
}

namespace {

void WalkObject(const GameObject& object, const Inherited& above, const CanvasWalker::Visitor& visit) {
    Inherited here = above;
    here.parentToWorld = above.parentToWorld * object.GetTransform()->LocalMatrix();
    // The transform comes first and is neither a group nor a graphic; the group and the mask
    // are leaf types, matched by name, far cheaper than a failed dynamic_cast.
    const auto& components = object.Components();
    bool masks = false;
    for (size_t i = 1; i < components.size(); ++i) {
        if (components[i]->TypeName() == RectMask::StaticTypeName && components[i]->Enabled()) masks = true;
        if (components[i]->TypeName() != CanvasGroup::StaticTypeName || !components[i]->Enabled()) continue;
        auto* group = static_cast<const CanvasGroup*>(components[i].get());
        here.alpha *= group->Alpha();
        here.blocksRaycasts = here.blocksRaycasts && group->BlocksRaycasts();
    }
    if (auto* rect = dynamic_cast<RectTransform*>(object.GetTransform())) {
        for (size_t i = 1; i < components.size(); ++i) {
            auto* graphic = dynamic_cast<Graphic*>(components[i].get());
            if (graphic && graphic->Enabled())
                visit({graphic, rect, here.parentToWorld, here.alpha, here.blocksRaycasts, here.clipped, here.clipMin,
                       here.clipMax});
        }
        // A mask clips what is under it, not its own graphics.
        if (masks) ClipTo(here, *rect, here.parentToWorld);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject* child = object.Child(i);
        if (child->ActiveSelf()) WalkObject(*child, here, visit);
    }
}

}  // namespace

}  // namespace engine
