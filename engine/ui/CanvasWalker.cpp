#include "engine/ui/CanvasWalker.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

float Cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// What an object's children take from it: where they are, the alpha and raycast blocking of
// the canvas groups above them.
struct Inherited {
    Matrix4 parentToWorld;
    float alpha = 1;
    bool blocksRaycasts = true;
};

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
    // The transform comes first and is neither a group nor a graphic; the group is a leaf
    // type, matched by name, far cheaper than a failed dynamic_cast.
    const auto& components = object.Components();
    for (size_t i = 1; i < components.size(); ++i) {
        if (components[i]->TypeName() != CanvasGroup::StaticTypeName || !components[i]->Enabled()) continue;
        auto* group = static_cast<const CanvasGroup*>(components[i].get());
        here.alpha *= group->Alpha();
        here.blocksRaycasts = here.blocksRaycasts && group->BlocksRaycasts();
    }
    if (auto* rect = dynamic_cast<RectTransform*>(object.GetTransform())) {
        for (size_t i = 1; i < components.size(); ++i) {
            auto* graphic = dynamic_cast<Graphic*>(components[i].get());
            if (graphic && graphic->Enabled())
                visit({graphic, rect, here.parentToWorld, here.alpha, here.blocksRaycasts});
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject* child = object.Child(i);
        if (child->ActiveSelf()) WalkObject(*child, here, visit);
    }
}

}  // namespace

}  // namespace engine
