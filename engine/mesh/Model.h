#pragma once
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Matrix4.h"
#include "engine/core/Quat.h"
#include "engine/core/Resource.h"
#include "engine/core/Result.h"
#include "engine/core/Vector.h"
#include "engine/render/Mesh.h"

namespace engine {

class ResourceStore;

// The rotation a fraction t of the way from a to b (the shorter way round).
Quat Nlerp(Quat a, Quat b, float t);

// A joint's placement relative to its parent joint.
struct JointPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    bool operator==(const JointPose&) const = default;
};

// The joints that skinned meshes bind to, parents before children.
struct Skeleton {
    std::vector<std::string> names;
    std::vector<int> parents;  // -1 for a root
    std::vector<JointPose> rest;
    std::vector<Matrix4> inverseBind;  // from the mesh's space to each joint's
    size_t Size() const { return names.size(); }
    int Find(std::string_view name) const;
};

// The skinning matrix of every joint (its world matrix times its inverse bind matrix) for a
// pose of the skeleton placed at `world`.
std::vector<Matrix4> JointMatrices(const Skeleton& skeleton, const std::vector<JointPose>& pose, const Matrix4& world);

// Key frames of one joint's position, rotation or scale.
struct AnimationChannel {
    enum class Target { Position, Rotation, Scale };
    int joint = 0;
    Target target = Target::Rotation;
    std::vector<float> times;     // seconds, rising
    std::vector<Vec3> vectors;    // positions or scales
    std::vector<Quat> rotations;  // rotations
};

// A named motion of the skeleton.
struct AnimationClip {
    std::string name;
    float duration = 0;
    std::vector<AnimationChannel> channels;
    // The pose at a time (clamped to the clip), starting from `pose` for joints it leaves alone.
    void Sample(float time, std::vector<JointPose>& pose) const;
};

// A 3D model: meshes by name, the skeleton they bind to and the skeleton's motions, read from
// a glTF 2.0 file (binary .glb). glTF is right-handed; the model is turned into the engine's
// left-handed space (x mirrored, triangles turned round) as it loads.
class Model : public Resource {
public:
    static constexpr std::string_view ResourceKind = "Model";

    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes;
    Skeleton skeleton;
    std::vector<AnimationClip> clips;

    std::shared_ptr<const Mesh> FindMesh(std::string_view name) const;
    const AnimationClip* FindClip(std::string_view name) const;

    // A model from the bytes of a .glb file; a failure says what is wrong with it.
    static Result<std::shared_ptr<Model>> FromGlb(std::span<const unsigned char> bytes);
};

// Lets the store load resources of kind "Model" from .glb files.
void RegisterModelLoader(ResourceStore& store);

}  // namespace engine
