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
    if (const Skeleton* skeleton = GetSkeleton(); skeleton && draw.mesh)
        draw.joints = JointMatrices(*skeleton, Pose(), draw.world);
    return draw;
}

}  // namespace engine
