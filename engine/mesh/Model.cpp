/*
 * Turns the bytes of a GLB file into a Model with skeleton, meshes and clips, and provides the
 * lookups and joint matrices used on it afterwards. FromGlb parses the container, then reads the
 * skeleton first, because checking a mesh needs the joint count and reading a clip needs the map
 * from nodes to joints. Everything with a direction or a position passes through Mirrored on its
 * way in, so the rest works in the engine's space alone. The first problem found ends the load
 * with a Failure, and the half-built model is dropped.
 */
#include "engine/mesh/Model.h"

#include "engine/mesh/TinyGltf.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ResourceStore.h"
#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/mesh/GltfAccessor.h"

namespace engine {
namespace {

// glTF's right-handed space to the engine's left-handed one: x mirrored.
Vec3 Mirrored(Vec3 v) { return {-v.x, v.y, v.z}; }
// Mirroring x keeps turns about the x axis and reverses those about y and z: a quarter turn about
// y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
Quat Mirrored(Quat q) { return {q.x, -q.y, -q.z, q.w}; }
// Mirrors x on both the input and the output side. Entries in either the first column or the first
// row change sign; m[0][0] is in both, so its two sign changes cancel out.
Matrix4 Mirrored(const Matrix4& m) {
    Matrix4 r = m;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            if ((c == 0) != (row == 0)) r.m[c][row] = -m.m[c][row];
    return r;
}

// False for NaN and for infinity; an empty list passes.
bool Finite(const std::vector<float>& values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// The shading is a string in the material's extras. An absent, differently typed or unknown value
// gives Plain, and the match is case-sensitive.
Shading ShadingOf(const tinygltf::Material& m) {
    if (!m.extras.IsObject() || !m.extras.Has("shading")) return Shading::Plain;
    const tinygltf::Value& v = m.extras.Get("shading");
    if (!v.IsString()) return Shading::Plain;
    const std::string& s = v.Get<std::string>();
    if (s == "wood") return Shading::Wood;
    if (s == "skin") return Shading::Skin;
    if (s == "metal") return Shading::Metal;
    if (s == "gloss") return Shading::Gloss;
    return Shading::Plain;
}

Material MaterialOf(const tinygltf::Model& gltf, int index) {
    Material m;
    // A primitive without a material has index -1 and gets the default Material.
    if (index < 0 || size_t(index) >= gltf.materials.size()) return m;
    const tinygltf::Material& g = gltf.materials[size_t(index)];
    m.name = g.name;
    const auto& f = g.pbrMetallicRoughness.baseColorFactor;
    if (f.size() == 4)
        m.color = {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
                   static_cast<float>(f[3])};
    m.shading = ShadingOf(g);
    return m;
}

// The -1 for an absent attribute can go straight to ReadAccessor, which reports it as a missing
// accessor; optional attributes are tested for >= 0 first.
int Attribute(const tinygltf::Primitive& p, const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}

// Appends one triangle primitive to the mesh.
Result<void> AddPrimitive(const tinygltf::Model& gltf, const tinygltf::Primitive& p, Mesh& mesh) {
    if (p.mode != TINYGLTF_MODE_TRIANGLES) return Failure{"only triangle lists are read"};
    auto positions = ReadAccessor(gltf, Attribute(p, "POSITION"), 3);
    auto normals = ReadAccessor(gltf, Attribute(p, "NORMAL"), 3);
    if (!positions) return Failure{"positions: " + positions.Error()};
    if (!normals) return Failure{"normals: " + normals.Error()};
    if (!Finite(*positions) || !Finite(*normals)) return Failure{"a position or normal is not a number"};
    size_t count = positions->size() / 3;
    if (normals->size() / 3 != count) return Failure{"one normal per position is needed"};
    // A primitive's indices count from its own first vertex, but all primitives share the mesh's
    // arrays. With 24 vertices already present, index 5 becomes 29.
    auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (size_t i = 0; i < count; ++i) {
        mesh.positions.push_back(Mirrored(Vec3{(*positions)[3 * i], (*positions)[3 * i + 1], (*positions)[3 * i + 2]}));
        mesh.normals.push_back(Mirrored(Vec3{(*normals)[3 * i], (*normals)[3 * i + 1], (*normals)[3 * i + 2]}));
    }
    if (int colors = Attribute(p, "COLOR_0"); colors >= 0) {
        // Only three-component colours are accepted; a VEC4 attribute fails here.
        auto c = ReadAccessor(gltf, colors, 3);
        if (!c || c->size() / 3 != count || !Finite(*c)) return Failure{"colours do not fit the positions"};
        // Earlier primitives may have had no colours. Filling up to base keeps the colour of
        // vertex i at index i.
        mesh.colors.resize(base);
        for (size_t i = 0; i < count; ++i) mesh.colors.push_back({(*c)[3 * i], (*c)[3 * i + 1], (*c)[3 * i + 2]});
    } else if (!mesh.colors.empty()) {
        // The mesh already has colours, so this primitive's vertices need entries too; positions
        // already includes them.
        mesh.colors.resize(mesh.positions.size(), Color::White());
    }
    if (int joints = Attribute(p, "JOINTS_0"); joints >= 0) {
        auto j = ReadIntegers(gltf, joints, 4);
        auto w = ReadAccessor(gltf, Attribute(p, "WEIGHTS_0"), 4);
        if (!j || !w || j->size() / 4 != count || w->size() / 4 != count || !Finite(*w))
            return Failure{"joints and weights do not fit the positions"};
        // Gives earlier vertices without joints a default entry, so that this primitive's entries
        // start at base.
        mesh.skin.resize(base);
        for (size_t i = 0; i < count; ++i) {
            VertexSkin s;
            for (size_t k = 0; k < 4; ++k) {
                // Joints are stored in 16 bits, so 65535 is the largest index that fits.
                if ((*j)[4 * i + k] > 0xFFFF) return Failure{"a joint index is too large"};
                s.joints[k] = static_cast<std::uint16_t>((*j)[4 * i + k]);
                s.weights[k] = (*w)[4 * i + k];
            }
            mesh.skin.push_back(s);
        }
    }
    // Indices are required: a primitive without them has -1 here and is refused.
    auto indices = ReadIntegers(gltf, p.indices, 1);
    if (!indices) return Failure{"indices: " + indices.Error()};
    if (indices->size() % 3 != 0) return Failure{"indices do not make whole triangles"};
    Mesh::Part part;
    part.firstIndex = static_cast<std::uint32_t>(mesh.indices.size());
    part.indexCount = static_cast<std::uint32_t>(indices->size());
    // Taken before the material is appended below, so it is the index that material will get. Each
    // primitive adds one part and one material, even if two primitives share a glTF material.
    part.material = static_cast<std::uint32_t>(mesh.materials.size());
    // Mirroring reverses the winding, and swapping the last two corners restores it: 4, 5, 6 with
    // base 24 is stored as 28, 30, 29.
    for (size_t t = 0; t < indices->size(); t += 3)  // turned round with the mirroring
        for (size_t k : {0, 2, 1}) mesh.indices.push_back(base + (*indices)[t + k]);
    mesh.parts.push_back(part);
    mesh.materials.push_back(MaterialOf(gltf, p.material));
    return {};
}

// A part the node does not give keeps JointPose's default.
JointPose PoseOf(const tinygltf::Node& n) {
    JointPose pose;
    if (n.translation.size() == 3)
        pose.position = Mirrored(Vec3{static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                                      static_cast<float>(n.translation[2])});
    if (n.rotation.size() == 4)
        pose.rotation = Mirrored(Quat{static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]),
                                      static_cast<float>(n.rotation[2]), static_cast<float>(n.rotation[3])})
                            .Normalized();
    // Scale needs no mirroring: the two sign changes along x cancel out.
    if (n.scale.size() == 3)
        pose.scale = {static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2])};
    return pose;
}

// Reads the first skin. Joints get their indices in the order the skin lists them, which is also
// what the vertices' joint numbers refer to. jointOfNode ends up with the joint index for each
// node, or -1, and ReadClip relies on it. Without a skin the skeleton stays empty, and so ReadClip
// skips all channels.
Result<void> ReadSkeleton(const tinygltf::Model& gltf, Skeleton& skeleton, std::vector<int>& jointOfNode) {
    jointOfNode.assign(gltf.nodes.size(), -1);
    if (gltf.skins.empty()) return {};
    const tinygltf::Skin& skin = gltf.skins[0];
    for (int node : skin.joints) {
        if (node < 0 || size_t(node) >= gltf.nodes.size()) return Failure{"a joint names no node"};
        if (jointOfNode[size_t(node)] >= 0) return Failure{"a node is a joint twice"};
        jointOfNode[size_t(node)] = static_cast<int>(skeleton.names.size());
        skeleton.names.push_back(gltf.nodes[size_t(node)].name);
        skeleton.rest.push_back(PoseOf(gltf.nodes[size_t(node)]));
    }
    skeleton.parents.assign(skeleton.names.size(), -1);
    // glTF nodes list their children, so the links are turned round here. A joint whose parent
    // node is not a joint keeps -1 and counts as a root.
    for (size_t n = 0; n < gltf.nodes.size(); ++n)
        for (int child : gltf.nodes[n].children)
            if (child >= 0 && size_t(child) < gltf.nodes.size() && jointOfNode[size_t(child)] >= 0 &&
                jointOfNode[n] >= 0)
                skeleton.parents[size_t(jointOfNode[size_t(child)])] = jointOfNode[n];
    // JointMatrices goes through the joints once and needs each parent finished first. Parents -1,
    // 0, 1 pass; 1, -1 fail, because joint 0 would come before its parent.
    for (size_t j = 0; j < skeleton.parents.size(); ++j)
        if (skeleton.parents[j] >= static_cast<int>(j)) return Failure{"a joint comes before its parent"};
    auto matrices = ReadAccessor(gltf, skin.inverseBindMatrices, 16);
    if (!matrices || matrices->size() != 16 * skeleton.Size() || !Finite(*matrices))
        return Failure{"the inverse bind matrices do not fit the joints"};
    for (size_t j = 0; j < skeleton.Size(); ++j) {
        Matrix4 m;
        // glTF stores matrices column by column, which matches m[column][row], so the 16 floats
        // can be copied as they are.
        std::copy_n(matrices->begin() + static_cast<long>(16 * j), 16, &m.m[0][0]);
        skeleton.inverseBind.push_back(Mirrored(m));
    }
    return {};
}

Result<AnimationClip> ReadClip(const tinygltf::Model& gltf, const tinygltf::Animation& a,
                               const std::vector<int>& jointOfNode) {
    AnimationClip clip;
    clip.name = a.name;
    for (const tinygltf::AnimationChannel& c : a.channels) {
        if (c.target_node < 0 || size_t(c.target_node) >= jointOfNode.size() || jointOfNode[size_t(c.target_node)] < 0)
            continue;  // only the skeleton moves
        if (c.sampler < 0 || size_t(c.sampler) >= a.samplers.size()) return Failure{"a channel names no sampler"};
        const tinygltf::AnimationSampler& s = a.samplers[size_t(c.sampler)];
        AnimationChannel channel;
        channel.joint = jointOfNode[size_t(c.target_node)];
        bool rotation = c.target_path == "rotation";
        if (c.target_path == "translation")
            channel.target = AnimationChannel::Target::Position;
        else if (c.target_path == "scale")
            channel.target = AnimationChannel::Target::Scale;
        else if (rotation)
            channel.target = AnimationChannel::Target::Rotation;
        else
            continue;
        auto times = ReadAccessor(gltf, s.input, 1);
        // Rotations are quaternions of four numbers, positions and scales have three. The same
        // choice sets the expected value count and the step through the values below.
        auto values = ReadAccessor(gltf, s.output, rotation ? 4 : 3);
        // An empty time list is refused because sampling reads the first and last key without
        // checking. Cubic spline samplers fail on the count, as they store three values per key.
        if (!times || !values || !Finite(*times) || !Finite(*values) || times->empty() ||
            values->size() != times->size() * (rotation ? 4 : 3))
            return Failure{"an animation's key frames do not fit"};
        // Sampling uses a binary search, which needs sorted times. Equal neighbours are allowed.
        if (!std::is_sorted(times->begin(), times->end())) return Failure{"key frame times must rise"};
        channel.times = *times;
        for (size_t k = 0; k < times->size(); ++k) {
            const float* v = &(*values)[k * (rotation ? 4 : 3)];
            if (rotation)
                channel.rotations.push_back(Mirrored(Quat{v[0], v[1], v[2], v[3]}).Normalized());
            else if (channel.target == AnimationChannel::Target::Position)
                channel.vectors.push_back(Mirrored(Vec3{v[0], v[1], v[2]}));
            else
                channel.vectors.push_back({v[0], v[1], v[2]});
        }
        // The clip lasts as long as its longest channel; shorter ones hold their last key until
        // then.
        clip.duration = std::max(clip.duration, channel.times.back());
        clip.channels.push_back(std::move(channel));
    }
    return clip;
}

// Whether a GLB's binary chunk, where it has one, ends within the container. The reader
// checks the chunk's data against the container's length but not its 8-byte header with it,
// so a chunk that claims up to 8 bytes too many would be read past the end of the bytes.
bool BinaryChunkFits(std::span<const unsigned char> bytes) {
    // Reads a little-endian 32-bit number into 64 bits, so that the sums below cannot wrap.
    auto word = [&](uint64_t at) {
        return uint64_t(bytes[at]) | uint64_t(bytes[at + 1]) << 8 | uint64_t(bytes[at + 2]) << 16 |
               uint64_t(bytes[at + 3]) << 24;
    };
    if (bytes.size() < 20) return true;  // the reader refuses it itself
    const uint64_t end = std::min<uint64_t>(word(8), bytes.size());
    // The file header takes 12 bytes and the JSON chunk's header 8. With 100 bytes of JSON, the
    // binary chunk's header is at 120 and its data at 128; a length of 64 then needs an end of at
    // least 192.
    const uint64_t binary = 20 + word(12);  // the header and the JSON chunk
    if (binary + 8 > end) return true;      // no binary chunk (or the reader refuses the rest)
    return binary + 8 + word(binary) <= end;
}

}  // namespace

// Places each joint below its parent, or below `world` for a root, so joint 2 in a chain gets
// world * L0 * L1 * L2. The inverse bind matrix on the right first takes a vertex from the bind
// pose into the joint's own space. A pose shorter than the skeleton leaves the remaining matrices
// at their default.
std::vector<Matrix4> JointMatrices(const Skeleton& skeleton, const std::vector<JointPose>& pose, const Matrix4& world) {
    std::vector<Matrix4> global(skeleton.Size()), joints(skeleton.Size());
    for (size_t j = 0; j < skeleton.Size() && j < pose.size(); ++j) {
        Matrix4 local = Matrix4::TRS(pose[j].position, pose[j].rotation, pose[j].scale);
        int parent = skeleton.parents[j];
        global[j] = parent >= 0 ? global[size_t(parent)] * local : world * local;
        joints[j] = global[j] * skeleton.inverseBind[j];
    }
    return joints;
}

// Gives the first match, or -1 if there is none.
int Skeleton::Find(std::string_view name) const {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const Mesh> Model::FindMesh(std::string_view name) const {
    auto it = meshes.find(name);
    return it == meshes.end() ? nullptr : it->second;
}

// The pointer leads into `clips`, so it holds only while the model lives and that list is
// unchanged. Of clips with the same name, the first is found.
const AnimationClip* Model::FindClip(std::string_view name) const {
    for (const AnimationClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

Result<std::shared_ptr<Model>> Model::FromGlb(std::span<const unsigned char> bytes) {
    tinygltf::TinyGLTF reader;
    // Images are not used, so the loader accepts each one without decoding it.
    reader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*,
                             int, void*) { return true; },
                          nullptr);
    // Has to run before the reader touches the bytes.
    if (!BinaryChunkFits(bytes)) return Failure{"not a glTF binary: its binary chunk runs past its end"};
    tinygltf::Model gltf;
    std::string error, warning;
    if (!reader.LoadBinaryFromMemory(&gltf, &error, &warning, bytes.data(), static_cast<unsigned>(bytes.size())))
        return Failure{"not a glTF binary: " + error};
    auto model = std::make_shared<Model>();
    std::vector<int> jointOfNode;
    if (auto skeleton = ReadSkeleton(gltf, model->skeleton, jointOfNode); !skeleton) return Failure{skeleton.Error()};
    for (const tinygltf::Mesh& g : gltf.meshes) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = g.name;
        for (const tinygltf::Primitive& p : g.primitives)
            if (auto added = AddPrimitive(gltf, p, *mesh); !added)
                return Failure{"mesh \"" + g.name + "\": " + added.Error()};
        if (auto valid = mesh->Validate(model->skeleton.Size()); !valid) return Failure{valid.Error()};
        // Meshes are keyed by name, so a later mesh with the same name replaces the earlier one.
        model->meshes[g.name] = std::move(mesh);
    }
    for (const tinygltf::Animation& a : gltf.animations) {
        auto clip = ReadClip(gltf, a, jointOfNode);
        if (!clip) return Failure{"animation \"" + a.name + "\": " + clip.Error()};
        model->clips.push_back(std::move(*clip));
    }
    return model;
}

void RegisterModelLoader(ResourceStore& store) {
    store.RegisterLoader(
        std::string(Model::ResourceKind), {".glb"}, [](const std::filesystem::path& file) -> std::shared_ptr<Resource> {
            auto bytes = ReadWholeFile(file);
            // A file that cannot be read gives null without a message from here; one that is read
            // but refused is logged with its reason. Both come out as null.
            if (!bytes) return nullptr;
            auto model =
                Model::FromGlb(std::span(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()));
            if (!model) Log::Warning("Model " + file.string() + ": " + model.Error());
            return model ? *model : nullptr;
        });
}

}  // namespace engine
