#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/mesh/Model.h"
#include "engine/render/View3d.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws a mesh of a model bound to the model's skeleton, in the pose it holds (the rest pose
// until an animator sets another), placed at its object's transform.
class SkinnedMeshRenderer : public Component {
    SORVANE_COMPONENT(SkinnedMeshRenderer)
public:
    void Fields(FieldVisitor& v) override;

    MeshDraw Placed() const;
    std::shared_ptr<const Mesh> GetMesh() const { return model ? model->FindMesh(mesh) : nullptr; }
    const Skeleton* GetSkeleton() const { return model ? &model->skeleton : nullptr; }
    // Each joint's placement relative to its parent, in the skeleton's order.
    const std::vector<JointPose>& Pose() const;
    void SetPose(const std::vector<JointPose>& pose);

private:
    std::shared_ptr<Model> model;
    std::string mesh;
    mutable std::vector<JointPose> pose;
};

}  // namespace engine
