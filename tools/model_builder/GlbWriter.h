#pragma once

#include "engine/mesh/Model.h"
#include "engine/render/Mesh.h"

#include <filesystem>
#include <string>
#include <vector>

// Writes meshes, a skeleton and its clips as one glTF 2.0 binary (.glb) through tinygltf.
// Everything is given in glTF's own space (right-handed, y up, metres).
class GlbWriter {
public:
    void AddMesh(const engine::Mesh& mesh, bool skinned);
    // The skeleton the skinned meshes bind to (joint 0 first, parents before children).
    void SetSkeleton(engine::Skeleton bones) { skeleton = std::move(bones); }
    void AddClip(const engine::AnimationClip& clip) { clips.push_back(clip); }

    // Throws std::runtime_error when the file cannot be written.
    void Write(const std::filesystem::path& file) const;

private:
    struct Entry {
        engine::Mesh mesh;
        bool skinned;
    };
    std::vector<Entry> meshes;
    engine::Skeleton skeleton;
    std::vector<engine::AnimationClip> clips;
};
