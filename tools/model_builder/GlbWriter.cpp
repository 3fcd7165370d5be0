#include "tools/model_builder/GlbWriter.h"

#include "engine/mesh/TinyGltf.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

constexpr int ARRAY_BUFFER = 34962;
constexpr int ELEMENT_ARRAY_BUFFER = 34963;

class Buffers {
public:
    explicit Buffers(tinygltf::Model& m) : model(m) { model.buffers.emplace_back(); }

    // One accessor over new data in its own buffer view.
    template <class T>
    int Add(const std::vector<T>& values, int componentType, int type, size_t components, int target,
            bool withBounds = false) {
        auto& data = model.buffers[0].data;
        while (data.size() % 4 != 0) data.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = values.size() * sizeof(T);
        if (target) view.target = target;
        const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
        data.insert(data.end(), bytes, bytes + view.byteLength);
        model.bufferViews.push_back(view);
        tinygltf::Accessor a;
        a.bufferView = static_cast<int>(model.bufferViews.size() - 1);
        a.componentType = componentType;
        a.type = type;
        a.count = values.size() / components;
        if (withBounds) {
            a.minValues.assign(components, 1e30);
            a.maxValues.assign(components, -1e30);
            for (size_t i = 0; i < values.size(); ++i) {
                a.minValues[i % components] = std::min(a.minValues[i % components], double(values[i]));
                a.maxValues[i % components] = std::max(a.maxValues[i % components], double(values[i]));
            }
        }
        model.accessors.push_back(a);
        return static_cast<int>(model.accessors.size() - 1);
    }

private:
    tinygltf::Model& model;
};

std::vector<float> Flat(const std::vector<engine::Vec3>& v) {
    std::vector<float> out;
    for (const auto& p : v) out.insert(out.end(), {p.x, p.y, p.z});
    return out;
}

tinygltf::Value ShadingExtras(engine::Shading s) {
    const char* names[] = {"plain", "wood", "skin", "metal", "gloss"};
    tinygltf::Value::Object o;
    o["shading"] = tinygltf::Value(std::string(names[static_cast<int>(s)]));
    return tinygltf::Value(o);
}

}  // namespace

void GlbWriter::AddMesh(const engine::Mesh& mesh, bool skinned) { meshes.push_back({mesh, skinned}); }

void GlbWriter::Write(const std::filesystem::path& file) const {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "Sorvane model_builder";
    Buffers buffers(model);
    tinygltf::Scene scene;

    int skin = -1;
    if (skeleton.Size() > 0) {
        size_t first = model.nodes.size();
        for (size_t j = 0; j < skeleton.Size(); ++j) {
            tinygltf::Node n;
            n.name = skeleton.names[j];
            const auto& p = skeleton.rest[j];
            n.translation = {p.position.x, p.position.y, p.position.z};
            n.rotation = {p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w};
            model.nodes.push_back(n);
        }
        for (size_t j = 0; j < skeleton.Size(); ++j) {
            if (skeleton.parents[j] >= 0)
                model.nodes[first + size_t(skeleton.parents[j])].children.push_back(static_cast<int>(first + j));
            else
                scene.nodes.push_back(static_cast<int>(first + j));
        }
        std::vector<float> matrices;
        for (const auto& m : skeleton.inverseBind) matrices.insert(matrices.end(), &m.m[0][0], &m.m[0][0] + 16);
        tinygltf::Skin s;
        s.name = "Skeleton";
        for (size_t j = 0; j < skeleton.Size(); ++j) s.joints.push_back(static_cast<int>(first + j));
        s.inverseBindMatrices = buffers.Add(matrices, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, 16, 0);
        model.skins.push_back(s);
        skin = 0;
    }

    for (const Entry& e : meshes) {
        const engine::Mesh& m = e.mesh;
        tinygltf::Mesh g;
        g.name = m.name;
        std::map<std::string, int> attributes;
        attributes["POSITION"] =
            buffers.Add(Flat(m.positions), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 3, ARRAY_BUFFER, true);
        attributes["NORMAL"] =
            buffers.Add(Flat(m.normals), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 3, ARRAY_BUFFER);
        if (!m.colors.empty()) {
            std::vector<float> c;
            for (const auto& k : m.colors) c.insert(c.end(), {k.r, k.g, k.b});
            attributes["COLOR_0"] = buffers.Add(c, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 3, ARRAY_BUFFER);
        }
        if (e.skinned && !m.skin.empty()) {
            std::vector<std::uint16_t> joints;
            std::vector<float> weights;
            for (const auto& s : m.skin)
                for (size_t k = 0; k < 4; ++k) {
                    joints.push_back(s.weights[k] > 0 ? s.joints[k] : 0);
                    weights.push_back(s.weights[k]);
                }
            attributes["JOINTS_0"] =
                buffers.Add(joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4, 4, ARRAY_BUFFER);
            attributes["WEIGHTS_0"] =
                buffers.Add(weights, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, 4, ARRAY_BUFFER);
        }
        for (const auto& part : m.parts) {
            tinygltf::Primitive p;
            p.attributes = attributes;
            p.mode = TINYGLTF_MODE_TRIANGLES;
            std::vector<std::uint32_t> indices(m.indices.begin() + part.firstIndex,
                                               m.indices.begin() + part.firstIndex + part.indexCount);
            p.indices = buffers.Add(indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, 1,
                                    ELEMENT_ARRAY_BUFFER);
            const engine::Material& mat = m.materials[part.material];
            tinygltf::Material gm;
            gm.name = mat.name;
            gm.pbrMetallicRoughness.baseColorFactor = {mat.color.r, mat.color.g, mat.color.b, mat.color.a};
            gm.pbrMetallicRoughness.metallicFactor = mat.shading == engine::Shading::Metal ? 1.0 : 0.0;
            gm.pbrMetallicRoughness.roughnessFactor = mat.shading == engine::Shading::Gloss ? 0.3 : 0.6;
            gm.extras = ShadingExtras(mat.shading);
            p.material = static_cast<int>(model.materials.size());
            model.materials.push_back(gm);
            g.primitives.push_back(p);
        }
        model.meshes.push_back(g);
        tinygltf::Node node;
        node.name = m.name;
        node.mesh = static_cast<int>(model.meshes.size() - 1);
        if (e.skinned) node.skin = skin;
        model.nodes.push_back(node);
        scene.nodes.push_back(static_cast<int>(model.nodes.size() - 1));
    }

    for (const engine::AnimationClip& clip : clips) {
        tinygltf::Animation a;
        a.name = clip.name;
        for (const auto& c : clip.channels) {
            tinygltf::AnimationSampler s;
            s.input = buffers.Add(c.times, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, 1, 0, true);
            std::vector<float> values;
            bool rotation = c.target == engine::AnimationChannel::Target::Rotation;
            if (rotation)
                for (const auto& q : c.rotations) values.insert(values.end(), {q.x, q.y, q.z, q.w});
            else
                values = Flat(c.vectors);
            s.output = buffers.Add(values, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                   rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3, rotation ? 4 : 3, 0);
            s.interpolation = "LINEAR";
            a.samplers.push_back(s);
            tinygltf::AnimationChannel ch;
            ch.sampler = static_cast<int>(a.samplers.size() - 1);
            ch.target_node = c.joint;  // joints are the first nodes
            ch.target_path = rotation                                                 ? "rotation"
                             : c.target == engine::AnimationChannel::Target::Position ? "translation"
                                                                                      : "scale";
            a.channels.push_back(ch);
        }
        model.animations.push_back(a);
    }

    model.scenes.push_back(scene);
    model.defaultScene = 0;
    tinygltf::TinyGLTF writer;
    std::filesystem::create_directories(file.parent_path());
    if (!writer.WriteGltfSceneToFile(&model, file.string(), true, true, false, true))
        throw std::runtime_error("cannot write " + file.string());
}
