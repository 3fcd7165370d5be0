#pragma once
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/Mesh.h"
#include "engine/render/View3d.h"

namespace engine {

// The colour of one surface point in camera space (the eye at the origin), lit by a view's
// lights: a warm key, a cool fill and a soft ambient that is lighter from above. Per material
// model: wood has a broad soft sheen, skin lets the light wrap past the terminator with a warm
// half shadow, metal reflects a sky and a floor with a sharp highlight, gloss adds a small
// bright highlight. Only basic arithmetic and square roots: the same bits on every machine
// and for any split of the work.
class Shader {
public:
    explicit Shader(const Lighting& lighting) : lights(lighting) {}

    // `normal` need not be unit length; `albedo` is the material colour times the vertex colour.
    Color Shade(Shading model, Color albedo, Vec3 position, Vec3 normal) const;

private:
    Lighting lights;
};

// A linear channel value as an 8-bit display (sRGB) value, through a table.
std::uint8_t ToDisplayByte(float linear);

}  // namespace engine
