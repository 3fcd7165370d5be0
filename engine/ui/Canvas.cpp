#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Canvas::Fields(FieldVisitor& v) {
    v.Field("referenceResolution", referenceResolution);
    v.Field("screenMatchMode", screenMatchMode);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
    v.Field("sortingOrder", sortingOrder);
    float scaleFactor = ScaleFactor();
    v.Field("scaleFactor", scaleFactor, {.runtime = true});
}

void Canvas::Awake() {
    if (!Rect()) GetGameObject()->AddComponent<RectTransform>();
    EventSystem::EnsureInstalled(World::Current());
    UpdateRect();
}

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match) {
    if (!(reference.x > 0 && reference.y > 0 && screen.x > 0 && screen.y > 0)) return 1;
    float byWidth = screen.x / reference.x;
    float byHeight = screen.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    float t = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(std::log2(byWidth) * (1 - t) + std::log2(byHeight) * t);
}

float Canvas::ScaleFactor() const {
    const Canvas& root = Root();
    return ScaleFactorFor(Screen::Size(), root.referenceResolution, root.screenMatchMode, root.matchWidthOrHeight);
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
