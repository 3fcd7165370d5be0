#include "engine/scene/RectTransform.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace engine {

void RectTransform::Fields(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("sizeDelta", sizeDelta);
    v.Field("localZ", localPosition.z);
    VisitRotationAndScale(v);
    Rect r = GetRect();
    v.Field("rect", r, {.runtime = true});
}

void Rect::Fields(FieldVisitor& v) {
    v.Field("x", x);
    v.Field("y", y);
    v.Field("width", width);
    v.Field("height", height);
}

Rect RectTransform::ParentRect() const {
    Transform* p = Parent();
    auto* rect = dynamic_cast<RectTransform*>(p);
    return rect ? rect->GetRect() : Rect{};
}

Vec2 RectTransform::AnchorReference(const Rect& pr) const {
    Vec2 aMin = pr.Min() + Vec2::Scale(anchorMin, pr.Size());
    Vec2 aMax = pr.Min() + Vec2::Scale(anchorMax, pr.Size());
    return {aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
}

Rect RectTransform::GetRect() const {
    Rect pr = ParentRect();
    Vec2 size = Vec2::Scale(anchorMax - anchorMin, pr.Size()) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec3 RectTransform::LocalPosition() const {
    Vec2 p = AnchorReference(ParentRect()) + anchoredPosition;
    return {p.x, p.y, localPosition.z};
}

void RectTransform::SetLocalPosition(Vec3 p) {
    anchoredPosition = p.XY() - AnchorReference(ParentRect());
    localPosition.z = p.z;
}

void RectTransform::SetPivotKeepingRect(Vec2 p) {
    Rect r = GetRect();
    Vec2 change = p - pivot;
    Vec2 shift = Vec2::Scale(change, r.Size());
    // The pivot moves within the rectangle; rotation and scale are applied about it, so the
    // offset goes through them to keep the rectangle where it is.
    Vec3 moved = localRotation * Vec3::Scale(Vec3(shift), localScale);
    // The anchor reference point moves with the pivot across the anchors' span; the anchored
    // position takes that movement back out.
    Vec2 referenceShift = Vec2::Scale(change, Vec2::Scale(anchorMax - anchorMin, ParentRect().Size()));
    pivot = p;
    anchoredPosition += moved.XY() - referenceShift;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    float parentSize = axis == 0 ? ParentRect().width : ParentRect().height;
    float anchorSpan = axis == 0 ? (anchorMax.x - anchorMin.x) : (anchorMax.y - anchorMin.y);
    float delta = size - anchorSpan * parentSize;
    if (axis == 0)
        sizeDelta.x = delta;
    else
        sizeDelta.y = delta;
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
    Rect r = GetRect();
    Matrix4 m = LocalToWorld();
    corners[0] = m.MultiplyPoint({r.x, r.y, 0});
    corners[1] = m.MultiplyPoint({r.x, r.y + r.height, 0});
    corners[2] = m.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = m.MultiplyPoint({r.x + r.width, r.y, 0});
}

}  // namespace engine
