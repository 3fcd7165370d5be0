#include "engine/scene/Transform.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Transform::Fields(FieldVisitor& v) {
    v.Field("localPosition", localPosition);
    VisitRotationAndScale(v);
}

void Transform::VisitRotationAndScale(FieldVisitor& v) {
    v.Field("localEulerAngles", localRotation);
    v.Field("localScale", localScale);
}

Matrix4 Transform::LocalMatrix() const { return Matrix4::TRS(LocalPosition(), localRotation, localScale); }

Matrix4 Transform::LocalToWorld() const {
    Transform* p = Parent();
    return p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::Position() const { return LocalToWorld().Translation(); }

void Transform::SetPosition(Vec3 world) {
    Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quat Transform::Rotation() const {
    Transform* p = Parent();
    return p ? p->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat world) {
    Transform* p = Parent();
    localRotation = (p ? p->Rotation().Inverse() * world : world).Normalized();
}

Vec3 Transform::LossyScale() const {
    Transform* p = Parent();
    return p ? Vec3::Scale(p->LossyScale(), localScale) : localScale;
}

Transform* Transform::Parent() const {
    GameObject* p = GetGameObject() ? GetGameObject()->Parent() : nullptr;
    return p ? p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GetGameObject()->SetParent(parent ? parent->GetGameObject() : nullptr, worldPositionStays);
}

size_t Transform::ChildCount() const { return GetGameObject()->ChildCount(); }

Transform* Transform::GetChild(size_t index) const {
    GameObject* c = GetGameObject()->Child(index);
    return c ? c->GetTransform() : nullptr;
}

size_t Transform::SiblingIndex() const { return GetGameObject()->SiblingIndex(); }
void Transform::SetSiblingIndex(size_t index) { GetGameObject()->SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { GetGameObject()->SetSiblingIndex(SIZE_MAX); }

void Transform::CopyPlacementFrom(const Transform& other) {
    localPosition = other.localPosition;
    localRotation = other.localRotation;
    localScale = other.localScale;
}

}  // namespace engine
