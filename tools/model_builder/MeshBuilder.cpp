#include "tools/model_builder/MeshBuilder.h"

#include <algorithm>

std::uint32_t MeshBuilder::Vertex(engine::Vec3 position, engine::Vec3 normal, engine::Color color,
                                  engine::VertexSkin skin) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal.Normalized());
    mesh.colors.push_back(color);
    mesh.skin.push_back(skin);
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const engine::Material& material) {
    if (std::none_of(materials.begin(), materials.end(), [&](const auto& m) { return m.name == material.name; }))
        materials.push_back(material);
    auto& list = trianglesByMaterial[material.name];
    list.insert(list.end(), {a, b, c});
}

void MeshBuilder::Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                       const engine::Material& material) {
    // The shorter diagonal makes the better pair of triangles.
    float ac = (mesh.positions[a] - mesh.positions[c]).Length();
    float bd = (mesh.positions[b] - mesh.positions[d]).Length();
    if (ac <= bd) {
        Triangle(a, b, c, material);
        Triangle(a, c, d, material);
    } else {
        Triangle(a, b, d, material);
        Triangle(b, c, d, material);
    }
}

engine::Mesh MeshBuilder::Build() const {
    engine::Mesh out = mesh;
    if (!colored) out.colors.clear();
    if (!skinned) out.skin.clear();
    out.indices.clear();
    out.parts.clear();
    out.materials.clear();
    for (const engine::Material& m : materials) {
        const auto& list = trianglesByMaterial.at(m.name);
        out.parts.push_back({static_cast<std::uint32_t>(out.indices.size()), static_cast<std::uint32_t>(list.size()),
                             static_cast<std::uint32_t>(out.materials.size())});
        out.indices.insert(out.indices.end(), list.begin(), list.end());
        out.materials.push_back(m);
    }
    return out;
}

void MeshBuilder::QuadAlongNormals(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                                   const engine::Material& material) {
    const auto& p = mesh.positions;
    engine::Vec3 facing = engine::Vec3::Cross(p[c] - p[a], p[d] - p[b]);
    engine::Vec3 wanted = mesh.normals[a] + mesh.normals[b] + mesh.normals[c] + mesh.normals[d];
    if (engine::Vec3::Dot(facing, wanted) >= 0)
        Quad(a, b, c, d, material);
    else
        Quad(d, c, b, a, material);
}
