#include "engine/physics2d/BoxCollider2D.h"

#include <cmath>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace engine {

void BoxCollider2D::Fields(FieldVisitor& v) {
    v.Field("size", size);
    v.Field("offset", offset);
}

bool BoxCollider2D::OverlapPoint(Vec2 worldPoint) const {
    const Transform* t = GetTransform();
    if (!t) return false;
    // The point's place in the object's plane: cast along the object's forward axis.
    Matrix4 toLocal = t->WorldToLocal();
    Vec3 a = toLocal.MultiplyPoint({worldPoint.x, worldPoint.y, 0});
    Vec3 b = toLocal.MultiplyPoint({worldPoint.x, worldPoint.y, 1});
    Vec3 dir = b - a;
    Vec3 local = a;
    if (std::abs(dir.z) > 1e-9f) local = a - dir * (a.z / dir.z);
    Vec2 d = local.XY() - offset;
    return std::abs(d.x) <= std::abs(size.x) * 0.5f && std::abs(d.y) <= std::abs(size.y) * 0.5f;
}

}  // namespace engine
