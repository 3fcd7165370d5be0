#include "app/ui/LeftEdgeFrom.h"

#include <cmath>

#include "app/ui/ResponsiveLayout.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"

void LeftEdgeFrom::Fields(engine::FieldVisitor& v) {
    v.Field("_target", _target);
    v.Field("_sceneLeft", _sceneLeft, {.runtime = true});
    v.Field("_sceneRight", _sceneRight, {.runtime = true});
}

void LeftEdgeFrom::Awake() {
    const engine::RectTransform* own = Own();
    if (!own) return;
    const float pivot = own->Pivot().x, size = own->SizeDelta().x, anchored = own->AnchoredPosition().x;
    _sceneLeft = anchored - pivot * size;
    _sceneRight = anchored + (1 - pivot) * size;
}

void LeftEdgeFrom::Update() {
    engine::RectTransform* own = Own();
    const auto* parent = own ? dynamic_cast<const engine::RectTransform*>(own->Parent()) : nullptr;
    if (!parent || !_target) return;
    const float shift = InOwnParent(*_target).low.x - parent->GetRect().x;
    const bool stretches = own->AnchorMin().x != own->AnchorMax().x;
    const float left = _sceneLeft + shift, right = stretches ? _sceneRight : _sceneRight + shift;
    const float pivot = own->Pivot().x, size = own->SizeDelta().x, anchored = own->AnchoredPosition().x;
    if (std::abs(anchored - pivot * size - left) <= PLACE_TOLERANCE &&
        std::abs(anchored + (1 - pivot) * size - right) <= PLACE_TOLERANCE)
        return;
    const float newSize = right - left, anchorsWidth = own->RectWidth() - size;
    if (anchorsWidth + newSize < 0) return;  // an inset wider than the rectangle leaves it as it is
    ResponsiveLayout::SetSizeDelta(*own, {newSize, own->SizeDelta().y});
    ResponsiveLayout::SetAnchoredPosition(*own, {left + pivot * newSize, own->AnchoredPosition().y});
}
