#pragma once

#include "engine/core/Quat.h"
#include "engine/core/Vector.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// Signed distances of the shapes a hand is made of (negative inside), and the smooth union
// that lets them grow into each other like flesh.
namespace Sdf {

using engine::Quat;
using engine::Vec3;

// A cone with rounded ends from a (radius ra) to b (radius rb), its cross-section squeezed to
// `flat` of its width along the frame's z axis (a finger is wider than deep).
float RoundCone(Vec3 p, Vec3 a, Vec3 b, float ra, float rb, Quat frame, float flat);
float Ellipsoid(Vec3 p, Vec3 centre, Quat frame, Vec3 radii);
// A box with rounded edges, narrower by `taper` at its -y end.
float RoundBox(Vec3 p, Vec3 centre, Quat frame, Vec3 half, float rounding, float taper);
float SmoothUnion(float a, float b, float k);

// A closed surface where `field` is zero, as a mesh of quads: one vertex per grid cell that
// the surface crosses, moved onto the surface (naive surface nets). Corners of each quad come
// with the field's gradient as their normal.
struct Surface {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<std::array<std::uint32_t, 4>> quads;
};
Surface Polygonize(const std::function<float(Vec3)>& field, Vec3 min, Vec3 max, float cell);

}  // namespace Sdf
