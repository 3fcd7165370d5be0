#include "app/ui/StaysUpright.h"

#include <cmath>

#include "app/ui/ResponsiveLayout.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"

namespace {

// The parent's turn on the screen in whole quarter turns, counter-clockwise (0 to 3).
int QuarterTurnsOf(const engine::Transform& parent) {
    const engine::Vec3 x = parent.LocalToWorld().MultiplyVector({1, 0, 0});
    if (x.x == 0 && x.y == 0) return 0;
    const double quarters = std::round(std::atan2(x.y, x.x) / (M_PI / 2));
    return (static_cast<int>(quarters) % 4 + 4) % 4;
}

}  // namespace

void StaysUpright::Fields(engine::FieldVisitor& v) { v.Field("quarterTurns", quarterTurns, {.runtime = true}); }

void StaysUpright::Awake() {
    auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform());
    if (!rect) return;
    own = {rect->AnchorMin(), rect->AnchorMax(), rect->Pivot(), rect->AnchoredPosition(), rect->SizeDelta()};
    ownTurn = rect->LocalRotation();
    captured = true;
}

void StaysUpright::LateUpdate() {
    auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform());
    const auto* parent = rect ? dynamic_cast<const engine::RectTransform*>(rect->Parent()) : nullptr;
    if (!captured || !parent) return;
    quarterTurns = QuarterTurnsOf(*parent);
    Placement target = own;
    if (quarterTurns != 0) {
        // The box it came with, in the parent's rectangle, held by its centre (which it turns
        // about) from the parent's lower left corner; transposed under a quarter or three.
        const engine::Rect room = parent->GetRect();
        const engine::Vec2 size{(own.anchorMax.x - own.anchorMin.x) * room.width + own.size.x,
                                (own.anchorMax.y - own.anchorMin.y) * room.height + own.size.y};
        const engine::Vec2 anchor{own.anchorMin.x + (own.anchorMax.x - own.anchorMin.x) * own.pivot.x,
                                  own.anchorMin.y + (own.anchorMax.y - own.anchorMin.y) * own.pivot.y};
        const engine::Vec2 pivotAt{anchor.x * room.width + own.position.x, anchor.y * room.height + own.position.y};
        const engine::Vec2 centre{pivotAt.x + (0.5f - own.pivot.x) * size.x, pivotAt.y + (0.5f - own.pivot.y) * size.y};
        const bool across = quarterTurns % 2 == 1;
        target = {{0, 0}, {0, 0}, {0.5f, 0.5f}, centre, across ? engine::Vec2{size.y, size.x} : size};
    }
    const engine::Quat turn =
        quarterTurns == 0 ? ownTurn : (ownTurn * engine::Quat::Euler(0, 0, -90.0f * quarterTurns)).Normalized();
    if (rect->AnchorMin() != target.anchorMin || rect->AnchorMax() != target.anchorMax)
        rect->SetAnchors(target.anchorMin, target.anchorMax);
    if (rect->Pivot() != target.pivot) rect->SetPivot(target.pivot);
    if (rect->AnchoredPosition() != target.position) rect->SetAnchoredPosition(target.position);
    if (rect->SizeDelta() != target.size) rect->SetSizeDelta(target.size);
    if (!ResponsiveLayout::SameTurn(rect->LocalRotation(), turn)) rect->SetLocalRotation(turn);
}
