#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"

namespace engine {

void RectOffset::Fields(FieldVisitor& v) {
    v.Field("left", left);
    v.Field("right", right);
    v.Field("top", top);
    v.Field("bottom", bottom);
}

void HorizontalLayoutGroup::Fields(FieldVisitor& v) {
    v.Field("padding", padding);
    v.Field("spacing", spacing);
    v.Field("childAlignment", childAlignment);
    v.Field("childControlWidth", childControlWidth);
    v.Field("childControlHeight", childControlHeight);
    v.Field("childForceExpandWidth", childForceExpandWidth);
    v.Field("childForceExpandHeight", childForceExpandHeight);
}

std::vector<RectTransform*> HorizontalLayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> children;
    const GameObject* self = GetGameObject();
    for (size_t i = 0; i < self->ChildCount(); ++i) {
        GameObject* child = self->Child(i);
        auto* rect = dynamic_cast<RectTransform*>(child->GetTransform());
        if (rect && child->ActiveSelf()) children.push_back(rect);
    }
    return children;
}

void HorizontalLayoutGroup::SetLayout() {
    auto* self = dynamic_cast<RectTransform*>(GetTransform());
    auto children = LaidOutChildren();
    if (!self || children.empty()) return;

    const int alignment = static_cast<int>(childAlignment);
    const float alignX = static_cast<float>(alignment % 3) * 0.5f;
    const float alignDown = static_cast<float>(alignment / 3) * 0.5f;  // 0 upper, 0.5 middle, 1 lower
    const Rect area = self->GetRect();
    const float innerWidth = area.width - padding.left - padding.right;
    const float innerHeight = area.height - padding.top - padding.bottom;
    const float count = static_cast<float>(children.size());
    const float spacings = spacing * (count - 1);

    std::vector<float> widths;
    for (RectTransform* child : children)
        widths.push_back(childControlWidth && childForceExpandWidth ? std::max(0.0f, (innerWidth - spacings) / count)
                                                                     : child->RectWidth());
    float content = spacings;
    for (float w : widths) content += w;
    float extraPerSlot = 0;
    if (!childControlWidth && childForceExpandWidth && content < innerWidth) {
        extraPerSlot = (innerWidth - content) / count;
        content = innerWidth;
    }

    float cursor = padding.left + (innerWidth - content) * alignX;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        float width = widths[i];
        float height = childControlHeight && childForceExpandHeight ? innerHeight : child->RectHeight();
        float left = cursor + extraPerSlot * alignX;
        float top = padding.top + (innerHeight - height) * alignDown;
        Vec2 pivot = child->Pivot();
        child->SetAnchors({0, 1}, {0, 1});
        child->SetSizeDelta({width, height});
        child->SetAnchoredPosition({left + pivot.x * width, -(top + (1 - pivot.y) * height)});
        cursor += width + extraPerSlot + spacing;
    }
}

}  // namespace engine
