#pragma once

#include "engine/render/Mesh.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Collects vertices and triangles, each triangle with its material, and makes a Mesh whose
// parts group the triangles by material. Coordinates are glTF's (right-handed, y up), and a
// triangle faces the side from which its corners run counter-clockwise.
class MeshBuilder {
public:
    explicit MeshBuilder(std::string name) { mesh.name = std::move(name); }

    std::uint32_t Vertex(engine::Vec3 position, engine::Vec3 normal, engine::Color color = engine::Color::White(),
                         engine::VertexSkin skin = {});
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const engine::Material& material);
    // Two triangles a-b-c, a-c-d of a quad whose corners run counter-clockwise.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, const engine::Material& material);

    // The same quad turned to face the way its corners' normals point.
    void QuadAlongNormals(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                          const engine::Material& material);

    size_t VertexCount() const { return mesh.positions.size(); }
    engine::Vec3& Position(std::uint32_t v) { return mesh.positions[v]; }
    engine::Vec3& Normal(std::uint32_t v) { return mesh.normals[v]; }
    // Whether any vertex has a skin entry worth writing.
    void UseSkin() { skinned = true; }
    void UseColors() { colored = true; }

    engine::Mesh Build() const;

private:
    engine::Mesh mesh;
    std::vector<engine::Material> materials;
    std::map<std::string, std::vector<std::uint32_t>> trianglesByMaterial;  // by material name
    bool skinned = false;
    bool colored = false;
};
