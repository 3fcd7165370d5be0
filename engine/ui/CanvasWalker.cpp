#include "engine/ui/CanvasWalker.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void CanvasWalker::Walk(const Canvas& canvas, const Visitor& visit) {
    const GameObject* root = canvas.GetGameObject();
    if (root->ActiveInHierarchy()) WalkObject(*root, 1, true, visit);
}

void CanvasWalker::WalkObject(const GameObject& object, float alpha, bool blocksRaycasts, const Visitor& visit) {
    for (const auto& component : object.Components()) {
        auto* group = dynamic_cast<const CanvasGroup*>(component.get());
        if (!group || !group->Enabled()) continue;
        alpha *= group->Alpha();
        blocksRaycasts = blocksRaycasts && group->BlocksRaycasts();
    }
    auto* rect = dynamic_cast<RectTransform*>(object.GetTransform());
    if (rect) {
        for (const auto& component : object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (graphic && graphic->Enabled()) visit({graphic, rect, alpha, blocksRaycasts});
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject* child = object.Child(i);
        if (child->ActiveSelf()) WalkObject(*child, alpha, blocksRaycasts, visit);
    }
}

}  // namespace engine
