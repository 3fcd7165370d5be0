#pragma once
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/raster/Lanes.h"
#include "engine/render/Mesh.h"
#include "engine/render/View3d.h"

namespace engine {

// Surface points waiting to be shaded, stored a field at a time so that the shader can take
// several points at once (in lanes); each point gets its colour as 8-bit display values.
struct SurfacePoints {
    static constexpr int CAPACITY = 256;  // a multiple of the shader's lane count
    // Where in camera space (the eye at the origin), facing where (need not be unit length),
    // which colour (the material colour times the vertex colour), in which material model.
    alignas(16) float x[CAPACITY], y[CAPACITY], z[CAPACITY];
    alignas(16) float normalX[CAPACITY], normalY[CAPACITY], normalZ[CAPACITY];
    alignas(16) float red[CAPACITY], green[CAPACITY], blue[CAPACITY];
    alignas(16) float wrap[CAPACITY], tintRed[CAPACITY], tintGreen[CAPACITY], tintBlue[CAPACITY];
    alignas(16) float highlight[CAPACITY], reflection[CAPACITY];
    alignas(16) std::int32_t highlightSquarings[CAPACITY];
    // What the shader wrote: display (sRGB) values.
    alignas(16) std::uint8_t shadedRed[CAPACITY], shadedGreen[CAPACITY], shadedBlue[CAPACITY];

    // Sets points first to first + lanes::COUNT - 1 (first a multiple of lanes::COUNT), a
    // lane each: the material models, and the camera-space positions, normals and colours.
    struct Lanes {
        lanes::Floats position[3], normal[3], albedo[3];
    };
    void Set(int first, const Shading (&models)[lanes::COUNT], const Lanes& values);
};

// The colours of surface points, lit by a view's lights: a warm key, a cool fill and a soft
// ambient that is lighter from above. Per material model: wood has a broad soft sheen, skin
// lets the light wrap past the terminator with a warm half shadow, metal reflects a sky and a
// floor with a sharp highlight, gloss adds a small bright highlight. Only basic arithmetic and
// square roots, each lane rounded as a lone float would be: the same bits on every machine,
// for any split of the work and whichever points share the lanes.
class Shader {
public:
    explicit Shader(const Lighting& lighting) : lights(lighting) {}

    // Shades points [0, count) of `points` into their display values.
    void Shade(SurfacePoints& points, int count) const;

private:
    Lighting lights;
};

}  // namespace engine
