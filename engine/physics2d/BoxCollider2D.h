#pragma once
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// An axis-aligned box in its object's local space (size and centre offset), tested against
// world points through the object's transform, so it follows moves, rotation and scale.
class BoxCollider2D : public Component {
    SORVANE_COMPONENT(BoxCollider2D)
public:
    void Fields(FieldVisitor& v) override;

    Vec2 Size() const { return size; }
    void SetSize(Vec2 s) { size = s; }
    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 o) { offset = o; }
    // Whether a world point lies inside the box (edges included).
    bool OverlapPoint(Vec2 worldPoint) const;

private:
    Vec2 size{1, 1};
    Vec2 offset;
};

}  // namespace engine
