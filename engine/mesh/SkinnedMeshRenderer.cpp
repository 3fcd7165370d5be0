#include "engine/mesh/SkinnedMeshRenderer.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace engine {

void SkinnedMeshRenderer::Fields(FieldVisitor& v) {
    v.Field("model", model);
    v.Field("mesh", mesh);
}

const std::vector<JointPose>& SkinnedMeshRenderer::Pose() const {
    const Skeleton* skeleton = GetSkeleton();
    if (skeleton && pose.size() != skeleton->Size()) pose = skeleton->rest;
    return pose;
}

void SkinnedMeshRenderer::SetPose(const std::vector<JointPose>& p) {
    const Skeleton* skeleton = GetSkeleton();
    if (skeleton && p.size() == skeleton->Size()) pose = p;
}

MeshDraw SkinnedMeshRenderer::Placed() const {
    MeshDraw draw{GetMesh(), GetTransform()->LocalToWorld(), {}};
    const Skeleton* skeleton = GetSkeleton();
    if (!skeleton || !draw.mesh) return draw;
    const std::vector<JointPose>& p = Pose();
    std::vector<Matrix4> global(skeleton->Size());
    draw.joints.resize(skeleton->Size());
    for (size_t j = 0; j < skeleton->Size(); ++j) {
        Matrix4 local = Matrix4::TRS(p[j].position, p[j].rotation, p[j].scale);
        int parent = skeleton->parents[j];
        global[j] = parent >= 0 ? global[size_t(parent)] * local : draw.world * local;
        draw.joints[j] = global[j] * skeleton->inverseBind[j];
    }
    return draw;
}

}  // namespace engine
