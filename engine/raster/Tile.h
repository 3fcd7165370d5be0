#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/raster/TriangleSetup.h"
#include "engine/render/Mesh.h"

namespace engine {

class Shader;

// What the pixels of a tile are drawn from and into.
struct TileTarget {
    const std::vector<Material>& materials;
    const Shader& shader;
    Color background;
    int width, height, samples;  // pixels, and samples per pixel side (1, 2 or 4)
    std::vector<std::uint8_t>& rgba;
};

// One square of the sample grid with its depth buffer: triangles are drawn into it in order
// (the nearest sample wins; of equal depths, the first), then its pixels are resolved.
class Tile {
public:
    static constexpr int SAMPLES = 64;  // on each side

    // Starts the tile whose first sample is (x0, y0), cut off at the grid's size.
    void Begin(int x0, int y0, int gridWidth, int gridHeight);
    // Tests triangle `t`, the tile's triangle number `index`, against the depth of every
    // sample it covers.
    void Draw(const SetupTriangle& t, std::int32_t index);
    // Shades the pixels the tile covers (every pixel once per distinct triangle among its
    // samples, a row of pixels at a time) and writes their means; `drawn` lists the tile's
    // triangles by number.
    void Resolve(const TileTarget& target, const std::vector<const SetupTriangle*>& drawn) const;

private:
    template <int SAMPLES_PER_SIDE>
    void ResolveRows(const TileTarget& target, const std::vector<const SetupTriangle*>& drawn) const;

    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // samples x0 <= i < x1, y0 <= j < y1
    // Larger is nearer; 0 where nothing is drawn. Rows are tested a few samples at a time,
    // the last step of the last row reaching a little beyond it.
    static constexpr int BUFFER = SAMPLES * SAMPLES + 3;
    float depth[BUFFER];
    std::int32_t ids[BUFFER];  // the tile's triangle numbers
    // Per row of samples, the first and last sample any triangle covers (first > last: none).
    int rowFirst[SAMPLES], rowLast[SAMPLES];
};

}  // namespace engine
