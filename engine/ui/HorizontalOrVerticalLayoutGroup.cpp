#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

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

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& v) {
    v.Field("padding", padding);
    v.Field("spacing", spacing);
    v.Field("childAlignment", childAlignment);
    v.Field("childControlWidth", childControlWidth);
    v.Field("childControlHeight", childControlHeight);
    v.Field("childForceExpandWidth", childForceExpandWidth);
    v.Field("childForceExpandHeight", childForceExpandHeight);
}

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> children;
    const GameObject* self = GetGameObject();
    for (size_t i = 0; i < self->ChildCount(); ++i) {
        GameObject* child = self->Child(i);
        auto* rect = dynamic_cast<RectTransform*>(child->GetTransform());
        if (rect && child->ActiveSelf()) children.push_back(rect);
    }
    return children;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    auto* self = dynamic_cast<RectTransform*>(GetTransform());
    auto children = LaidOutChildren();
    if (!self || children.empty()) return;

    // Everything is worked out per axis, index 0 for x (from the left edge rightwards) and
    // 1 for y (from the top edge downwards), so that one pass serves rows and columns.
    const int along = axis;
    const int across = 1 - axis;
    const int alignment = static_cast<int>(childAlignment);
    const float align[2] = {static_cast<float>(alignment % 3) * 0.5f, static_cast<float>(alignment / 3) * 0.5f};
    const Rect area = self->GetRect();
    const float before[2] = {padding.left, padding.top};
    const float inner[2] = {area.width - padding.left - padding.right, area.height - padding.top - padding.bottom};
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    auto ownSize = [](const RectTransform* child, int ax) {
        return ax == 0 ? child->RectWidth() : child->RectHeight();
    };

    const float count = static_cast<float>(children.size());
    const float spacings = spacing * (count - 1);
    std::vector<float> lengths;
    for (RectTransform* child : children)
        lengths.push_back(control[along] && expand[along] ? std::max(0.0f, (inner[along] - spacings) / count)
                                                          : ownSize(child, along));
    float content = spacings;
    for (float length : lengths) content += length;
    float extraPerSlot = 0;
    if (!control[along] && expand[along] && content < inner[along]) {
        extraPerSlot = (inner[along] - content) / count;
        content = inner[along];
    }

    float cursor = before[along] + (inner[along] - content) * align[along];
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        float size[2];
        size[along] = lengths[i];
        size[across] = control[across] && expand[across] ? inner[across] : ownSize(child, across);
        float offset[2];  // of the child's top left corner from the group's
        offset[along] = cursor + extraPerSlot * align[along];
        offset[across] = before[across] + (inner[across] - size[across]) * align[across];
        Vec2 pivot = child->Pivot();
        child->SetAnchors({0, 1}, {0, 1});
        child->SetSizeDelta({size[0], size[1]});
        child->SetAnchoredPosition({offset[0] + pivot.x * size[0], -(offset[1] + (1 - pivot.y) * size[1])});
        cursor += lengths[i] + extraPerSlot + spacing;
    }
}

}  // namespace engine
