#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/raster/Lanes.h"
#include "engine/render/View3d.h"

namespace engine {

// A vertex in camera space with what shading needs.
struct ShadeVertex {
    Vec3 position;
    Vec3 normal;
    Color color;
};

// A triangle ready for the sample grid: corners in fixed point (1/16 sample), its bounds in
// samples, the depth term and the perspective weight of each corner, and its vertices.
// Corners run so that `area` (twice the signed area) is positive.
struct SetupTriangle {
    static constexpr int SUBSAMPLE_BITS = 4;
    std::int32_t x[3], y[3];  // within the guard band
    std::int64_t area;
    float inverseArea;           // 1 / area
    int minX, minY, maxX, maxY;  // inclusive sample bounds, within the target
    float depth[3];              // larger is nearer: 1/z (perspective) or far - z
    float weight[3];             // 1/z (perspective) or 1
    ShadeVertex v[3];
    std::uint32_t material;
};

// The sample grid a view is drawn on and how camera space maps onto it.
struct SampleGrid {
    int width = 0, height = 0;  // in samples
    bool orthographic = false;
    float orthographicSize = 1;
    float tanHalfFov = 0.577f;
    float nearPlane = 0.3f;
    float farPlane = 1000;

    SampleGrid() = default;
    SampleGrid(const View3d& view, int samplesWide, int samplesHigh);
};

// A camera-space point on the sample grid (when in front of the near plane), with its
// distance along the view, which is all that culling a triangle needs (kept small: culling
// reads three of them at random for every triangle).
struct ProjectedVertex {
    std::int32_t x, y;  // fixed point (1/16 sample), within the guard band
    float depth;        // as SetupTriangle's; in perspective also the corner's weight
    float z;            // camera space
};
ProjectedVertex Project(const SampleGrid& grid, const Vec3& position);
// Four camera-space points (in front of the near plane) at once, each lane as Project gives it.
struct ProjectedLanes {
    lanes::Mask x, y;
    lanes::Floats depth;
};
ProjectedLanes Project(const SampleGrid& grid, lanes::Floats x, lanes::Floats y, lanes::Floats z);

// Clips a camera-space triangle at the near plane, drops it when it faces away or misses the
// grid, and appends what remains (none, one or two triangles). `projected` holds each
// corner's camera-space z, and its projection when it lies in front of the near plane
// (z >= nearPlane); the corners themselves are read only for what is drawn.
void SetUpTriangle(const SampleGrid& grid, const ShadeVertex* const (&corners)[3],
                   const ProjectedVertex* const (&projected)[3], std::uint32_t material,
                   std::vector<SetupTriangle>& out);

}  // namespace engine
