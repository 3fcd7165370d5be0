#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Result.h"
#include "engine/core/Vector.h"

namespace engine {

// How a surface answers light. Every backend knows these models; the parameters of each are
// the backend's (see the rasterizer's shading).
enum class Shading : std::uint8_t {
    Plain,  // matte paint, plastic, the inside of a bore
    Wood,   // oiled wood: soft broad sheen
    Skin,   // light wraps past the terminator, warm in the half shadow, little sheen
    Metal,  // dark diffuse, sharp highlight, the sky and the floor reflected
    Gloss,  // a lacquered or nail-like surface: skin-like diffuse, small bright highlight
};

struct Material {
    std::string name;
    Color color = Color::White();  // linear
    Shading shading = Shading::Plain;
    bool operator==(const Material&) const = default;
};

// The joints that move a vertex and how much each counts (the weights add up to 1).
struct VertexSkin {
    std::array<std::uint16_t, 4> joints{};
    std::array<float, 4> weights{};
    bool operator==(const VertexSkin&) const = default;
};

// Triangles that share vertices, in parts of one material each. Positions and normals are in
// the mesh's own space (x right, y up, z forward, as the engine's world); a triangle faces the
// viewer when its corners run clockwise as the viewer sees them. Colours, where present,
// multiply the material's colour per vertex; skins, where present, bind each vertex to joints
// of a skeleton. Immutable once built: draw commands share it by pointer.
struct Mesh {
    struct Part {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        std::uint32_t material = 0;
        bool operator==(const Part&) const = default;
    };

    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color> colors;     // empty, or one per vertex
    std::vector<VertexSkin> skin;  // empty, or one per vertex
    std::vector<std::uint32_t> indices;
    std::vector<Part> parts;
    std::vector<Material> materials;

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    // Whether every list agrees with the positions, every index names a vertex, every part
    // lies within the indices and names a material, and every joint is below `jointCount`.
    Result<void> Validate(size_t jointCount = 0) const;
};

}  // namespace engine
