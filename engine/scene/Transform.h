#pragma once
#include "engine/core/Matrix4.h"
#include "engine/core/Quat.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// Placement of an object relative to its parent: position, rotation and scale. The
// hierarchy itself (parent, children, sibling order) belongs to the GameObject; the
// Transform offers it in the form placement code wants.
class Transform : public Component {
    SORVANE_COMPONENT(Transform)
public:
    void Fields(FieldVisitor& v) override;

    virtual Vec3 LocalPosition() const { return localPosition; }
    virtual void SetLocalPosition(Vec3 p) { localPosition = p; }
    Quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quat q) { localRotation = q.Normalized(); }
    Vec3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation = Quat::Euler(degrees); }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 s) { localScale = s; }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 LossyScale() const;  // world scale, ignoring shear

    Matrix4 LocalMatrix() const;
    Matrix4 LocalToWorld() const;
    Matrix4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().MultiplyPoint(world); }

    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const;
    Transform* GetChild(size_t index) const;
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // Copies position, rotation and scale from another transform (used when a RectTransform
    // takes over an object's placement).
    void CopyPlacementFrom(const Transform& other);

protected:
    void VisitRotationAndScale(FieldVisitor& v);

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1, 1, 1};
};

}  // namespace engine
