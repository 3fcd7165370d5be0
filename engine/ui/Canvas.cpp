#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Canvas::Fields(FieldVisitor& v) {
    v.Field("referenceResolution", scaling.referenceResolution);
    v.Field("screenMatchMode", scaling.mode);
    v.Field("matchWidthOrHeight", scaling.matchWidthOrHeight);
    v.Field("sortingOrder", sortingOrder);
    float scaleFactor = ScaleFactor();
    v.Field("scaleFactor", scaleFactor, {.runtime = true});
}

void Canvas::Awake() {
    if (!Rect()) GetGameObject()->AddComponent<RectTransform>();
    EventSystem::EnsureInstalled(World::Current());
    UpdateRect();
}

float Canvas::ScaleFactor() const {
    const Canvas& root = Root();
    return root.scaling.ScaleFactor(Screen::Size());
}

Vec2 Canvas::CanvasSize() const { return Screen::Size() / ScaleFactor(); }

bool Canvas::IsRootCanvas() const {
    GameObject* parent = GetGameObject()->Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

const Canvas& Canvas::Root() const {
    const Canvas* root = this;
    for (GameObject* o = GetGameObject()->Parent(); o; o = o->Parent())
        if (const Canvas* c = o->GetComponent<Canvas>()) root = c;
    return *root;
}

RectTransform* Canvas::Rect() const { return dynamic_cast<RectTransform*>(GetTransform()); }

void Canvas::UpdateRect() {
    RectTransform* rect = Rect();
    if (!rect || !IsRootCanvas()) return;
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta(CanvasSize());
    rect->SetLocalRotation(Quat::Identity());
    rect->SetLocalScale({1, 1, 1});
}

Vec3 Canvas::ScreenToWorldPoint(Vec2 screen) const {
    const Canvas& root = Root();
    RectTransform* rect = root.Rect();
    if (!rect) return Vec3(screen);
    Vec2 local = rect->GetRect().Min() + screen / ScaleFactor();
    return rect->TransformPoint(Vec3(local));
}

Vec2 Canvas::WorldToScreenPoint(Vec3 world) const {
    const Canvas& root = Root();
    RectTransform* rect = root.Rect();
    if (!rect) return world.XY();
    Vec2 local = rect->InverseTransformPoint(world).XY();
    return (local - rect->GetRect().Min()) * ScaleFactor();
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder(const World& world) {
    std::vector<Canvas*> roots;
    // Matched by type name: this runs every frame over every object, and a name compare is
    // much cheaper than a failed dynamic_cast.
    world.ForEachObject([&](GameObject& object) {
        const auto& components = object.Components();
        for (size_t i = 1; i < components.size(); ++i) {
            if (components[i]->TypeName() != StaticTypeName) continue;
            auto* c = static_cast<Canvas*>(components[i].get());
            if (c->Enabled() && object.ActiveInHierarchy() && c->IsRootCanvas()) roots.push_back(c);
        }
    });
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

Canvas* Canvas::Primary(const World& world) {
    auto roots = RootCanvasesInDrawOrder(world);
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace engine
