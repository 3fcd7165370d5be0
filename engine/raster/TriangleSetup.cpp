#include "engine/raster/TriangleSetup.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float SUBSAMPLES = 1 << SetupTriangle::SUBSAMPLE_BITS;
// Corners beyond this many samples from the grid are pulled in (far outside any screen).
constexpr float GUARD_BAND = 1 << 22;

ShadeVertex Between(const ShadeVertex& a, const ShadeVertex& b, float t) {
    return {Vec3::Lerp(a.position, b.position, t), Vec3::Lerp(a.normal, b.normal, t), Color::Lerp(a.color, b.color, t)};
}

}  // namespace

ProjectedLanes Project(const SampleGrid& g, lanes::Floats x, lanes::Floats y, lanes::Floats z) {
    using lanes::Floats;
    using lanes::Select;
    using lanes::Splat;
    const Floats halfHeight = g.orthographic ? Splat(g.orthographicSize) : z * g.tanHalfFov;
    const float aspect = static_cast<float>(g.width) / static_cast<float>(g.height);
    Floats sx = (1 + x / (halfHeight * aspect)) * 0.5f * static_cast<float>(g.width);
    Floats sy = (1 - y / halfHeight) * 0.5f * static_cast<float>(g.height);
    // As std::clamp: a lane below the band takes its low end, above it its high end.
    auto clamp = [](Floats v) {
        return Select(v < -GUARD_BAND, Splat(-GUARD_BAND), Select(GUARD_BAND < v, Splat(GUARD_BAND), v));
    };
    // floor(v) as an integer, for values well within 32 bits.
    auto floorToInteger = [](Floats v) {
        const lanes::Mask truncated = __builtin_convertvector(v, lanes::Mask);
        return truncated + (lanes::ToFloats(truncated) > v);  // a true comparison is -1
    };
    ProjectedLanes r;
    r.x = floorToInteger(clamp(sx) * SUBSAMPLES + 0.5f);
    r.y = floorToInteger(clamp(sy) * SUBSAMPLES + 0.5f);
    r.depth = g.orthographic ? g.farPlane - z : 1 / z;
    return r;
}

ProjectedVertex Project(const SampleGrid& g, const Vec3& p) {
    const ProjectedLanes r = Project(g, lanes::Splat(p.x), lanes::Splat(p.y), lanes::Splat(p.z));
    return {r.x[0], r.y[0], r.depth[0], p.z};
}

namespace {

// The sample whose centre (i + 1/2) is the first at or after a fixed-point coordinate.
int FirstSampleFrom(std::int64_t fixed) {
    auto half = static_cast<std::int64_t>(SUBSAMPLES / 2);
    std::int64_t s = fixed - half;
    std::int64_t step = static_cast<std::int64_t>(SUBSAMPLES);
    return static_cast<int>(s >= 0 ? (s + step - 1) / step : -((-s) / step));
}

// Appends the triangle of corners v (projected to p) unless it faces away or misses the grid.
void Emit(const SampleGrid& g, const ShadeVertex* const (&v)[3], const ProjectedVertex* const (&pp)[3],
          std::uint32_t material, std::vector<SetupTriangle>& out) {
    const ProjectedVertex p[3] = {*pp[0], *pp[1], *pp[2]};
    const std::int64_t x[3] = {p[0].x, p[1].x, p[2].x}, y[3] = {p[0].y, p[1].y, p[2].y};
    std::int64_t area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (area <= 0) return;  // facing away, or edge-on
    std::int64_t minX = std::min({x[0], x[1], x[2]}), maxX = std::max({x[0], x[1], x[2]});
    std::int64_t minY = std::min({y[0], y[1], y[2]}), maxY = std::max({y[0], y[1], y[2]});
    const int firstX = std::max(0, FirstSampleFrom(minX)), firstY = std::max(0, FirstSampleFrom(minY));
    const int lastX = std::min(g.width - 1, FirstSampleFrom(maxX + 1) - 1);
    const int lastY = std::min(g.height - 1, FirstSampleFrom(maxY + 1) - 1);
    if (firstX > lastX || firstY > lastY) return;
    // Filled here and appended whole, rather than zeroed in place first.
    SetupTriangle t;
    t.minX = firstX;
    t.minY = firstY;
    t.maxX = lastX;
    t.maxY = lastY;
    t.area = area;
    t.inverseArea = 1.0f / static_cast<float>(area);
    for (int k = 0; k < 3; ++k) {
        t.x[k] = p[k].x;
        t.y[k] = p[k].y;
        t.depth[k] = p[k].depth;
        t.weight[k] = g.orthographic ? 1 : p[k].depth;
        t.v[k] = *v[k];
    }
    t.material = material;
    out.push_back(t);
}

}  // namespace

SampleGrid::SampleGrid(const View3d& view, int samplesWide, int samplesHigh)
    : width(samplesWide),
      height(samplesHigh),
      orthographic(view.orthographic),
      orthographicSize(view.orthographicSize),
      tanHalfFov(view.tanHalfFov),
      nearPlane(view.nearPlane),
      farPlane(view.farPlane) {}

void SetUpTriangle(const SampleGrid& g, const ShadeVertex* const (&c)[3], const ProjectedVertex* const (&projected)[3],
                   std::uint32_t material, std::vector<SetupTriangle>& out) {
    bool in[3];
    int inside = 0;
    for (int k = 0; k < 3; ++k) {
        in[k] = projected[k]->z >= g.nearPlane;
        inside += in[k];
    }
    if (inside == 0) return;
    if (projected[0]->z > g.farPlane && projected[1]->z > g.farPlane && projected[2]->z > g.farPlane) return;
    if (inside == 3) {
        Emit(g, c, projected, material, out);
        return;
    }
    // Walk the corners in order and keep the part in front of the near plane: a triangle
    // (one corner in front) or a quad (two in front), in the corners' own turning order.
    ShadeVertex polygon[4];
    ProjectedVertex onGrid[4];
    int count = 0;
    for (int k = 0; k < 3; ++k) {
        const ShadeVertex& a = *c[k];
        const ShadeVertex& b = *c[(k + 1) % 3];
        if (in[k]) {
            onGrid[count] = *projected[k];
            polygon[count++] = a;
        }
        if (in[k] != in[(k + 1) % 3]) {
            float t = (g.nearPlane - a.position.z) / (b.position.z - a.position.z);
            ShadeVertex cut = Between(a, b, t);
            cut.position.z = g.nearPlane;
            onGrid[count] = Project(g, cut.position);
            polygon[count++] = cut;
        }
    }
    for (int k = 1; k + 1 < count; ++k)
        Emit(g, {&polygon[0], &polygon[k], &polygon[k + 1]}, {&onGrid[0], &onGrid[k], &onGrid[k + 1]}, material, out);
}

}  // namespace engine
