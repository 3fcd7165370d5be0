/*
 * Lights batches of surface points in linear colour and turns the results into 8-bit display
 * values. Set fills one group of lanes at a time and spreads each point's material model into
 * per-point numbers, so Shade can run the same arithmetic on lanes of different materials. Shade
 * then goes through the filled points a group at a time, adding up ambient, key and fill light, a
 * highlight and, for metal, a reflection. Values may rise above 1 on the way and are clamped only
 * at the table lookup that ends each group. Set must have filled every point below the count
 * before Shade runs.
 */
#include "engine/raster/Shading.h"

#include "engine/raster/Lanes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

using lanes::Any;
using lanes::Load;
using lanes::Select;
using lanes::Splat;
using lanes::Sqrt;
using Lanes = lanes::Floats;
using Mask = lanes::Mask;
constexpr int LANES = lanes::COUNT;
// Shade rounds its count up to whole groups of lanes; because the capacity is such a multiple, the
// rounded count still fits the arrays.
static_assert(SurfacePoints::CAPACITY % LANES == 0);

Lanes Saturate(Lanes v) { return Select(v < 0, Splat(0), Select(v > 1, Splat(1), v)); }

struct Vectors {
    Lanes x, y, z;
    Vectors operator+(const Vectors& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vectors operator-(const Vectors& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vectors operator*(Lanes s) const { return {x * s, y * s, z * s}; }
};
Vectors Splat(Vec3 v) { return {Splat(v.x), Splat(v.y), Splat(v.z)}; }
Lanes Dot(const Vectors& a, const Vectors& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// A zero vector becomes (0, 0, -1). The division runs in every lane, and the select drops the
// results where the length was zero.
Vectors Unit(const Vectors& v) {
    Lanes length = Sqrt(Dot(v, v));
    Mask some = length > 0;
    return {Select(some, v.x / length, Splat(0)), Select(some, v.y / length, Splat(0)),
            Select(some, v.z / length, Splat(-1))};
}

struct Colors {
    Lanes r, g, b;
};
// a + (b - a) * t per channel, as Color::Lerp.
Colors Lerp(Color a, Color b, Lanes t) {
    return {Splat(a.r) + Splat(b.r - a.r) * t, Splat(a.g) + Splat(b.g - a.g) * t, Splat(a.b) + Splat(b.b - a.b) * t};
}

// x to a power of two by squaring: a highlight without pow().
Lanes PowerOfTwo(Lanes x, Mask squarings) {
    // Every lane goes through all the rounds but stops squaring after its own count: 3 gives x^8,
    // 4 gives x^16, 6 gives x^64. A model asking for more than this limit would silently get x^64.
    constexpr int MOST_SQUARINGS = 6;
    for (int i = 0; i < MOST_SQUARINGS; ++i) x = Select(squarings > i, x * x, x);
    return x;
}

struct Model {
    float wrap;            // how far diffuse light reaches past the terminator (0: Lambert)
    Color halfShadowTint;  // added where wrapped light falls (skin's warmth)
    int highlightSquarings;
    float highlight;   // strength of the key's highlight
    float reflection;  // metal: the reflected sky and floor
};

Model ModelOf(Shading s) {
    switch (s) {
        case Shading::Wood: return {0.1f, {0, 0, 0}, 4, 0.22f, 0};
        case Shading::Skin: return {0.45f, {0.22f, 0.05f, 0.02f}, 3, 0.1f, 0};
        case Shading::Metal: return {0, {0, 0, 0}, 6, 1.1f, 0.75f};
        case Shading::Gloss: return {0.3f, {0.12f, 0.03f, 0.02f}, 6, 0.45f, 0};
        case Shading::Plain: break;
    }
    return {0, {0, 0, 0}, 3, 0.06f, 0};
}

constexpr int DISPLAY_TABLE_SIZE = 4096;

// Built on the first call and shared by all threads afterwards; the language makes that first
// initialisation thread-safe. The extra entry lets a linear value of exactly 1 have its own index,
// 4096.
const std::array<std::uint8_t, DISPLAY_TABLE_SIZE + 1>& DisplayTable() {
    static const auto table = [] {
        std::array<std::uint8_t, DISPLAY_TABLE_SIZE + 1> t{};
        for (int i = 0; i <= DISPLAY_TABLE_SIZE; ++i) {
            double v = static_cast<double>(i) / DISPLAY_TABLE_SIZE;
            double s = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
            t[size_t(i)] = static_cast<std::uint8_t>(std::lround(std::clamp(s, 0.0, 1.0) * 255));
        }
        return t;
    }();
    return table;
}

// Linear channel values as 8-bit display (sRGB) values, through a table.
void ToDisplayBytes(Lanes linear, std::uint8_t* out) {
    // The conversion truncates, so adding 0.5 rounds to the nearest entry: 0.5 becomes 2048.5,
    // then index 2048, which holds 188. Clamping first keeps the index within the table.
    Mask index = __builtin_convertvector(Saturate(linear) * DISPLAY_TABLE_SIZE + 0.5f, Mask);
    const auto& table = DisplayTable();
    for (int i = 0; i < LANES; ++i) out[i] = table[size_t(index[i])];
}

}  // namespace

void SurfacePoints::Set(int first, const Shading (&models)[LANES], const Lanes& v) {
    lanes::Store(x + first, v.position[0]);
    lanes::Store(y + first, v.position[1]);
    lanes::Store(z + first, v.position[2]);
    lanes::Store(normalX + first, v.normal[0]);
    lanes::Store(normalY + first, v.normal[1]);
    lanes::Store(normalZ + first, v.normal[2]);
    lanes::Store(red + first, v.albedo[0]);
    lanes::Store(green + first, v.albedo[1]);
    lanes::Store(blue + first, v.albedo[2]);
    for (int lane = 0; lane < LANES; ++lane) {
        const Model m = ModelOf(models[lane]);
        const int i = first + lane;
        wrap[i] = m.wrap;
        tintRed[i] = m.halfShadowTint.r;
        tintGreen[i] = m.halfShadowTint.g;
        tintBlue[i] = m.halfShadowTint.b;
        highlight[i] = m.highlight;
        reflection[i] = m.reflection;
        highlightSquarings[i] = m.highlightSquarings;
    }
}

void Shader::Shade(SurfacePoints& p, int count) const {
    if (count <= 0) return;
    // The last lanes of the last step repeat the last point.
    const int padded = (count + LANES - 1) / LANES * LANES;
    // With four lanes, 5 points are padded to 8, and entries 5 to 7 become copies of entry 4. This
    // overwrites whatever the caller had stored there, and display values are written for those
    // entries too.
    for (int i = count; i < padded; ++i) {
        p.x[i] = p.x[count - 1];
        p.y[i] = p.y[count - 1];
        p.z[i] = p.z[count - 1];
        p.normalX[i] = p.normalX[count - 1];
        p.normalY[i] = p.normalY[count - 1];
        p.normalZ[i] = p.normalZ[count - 1];
        p.red[i] = p.red[count - 1];
        p.green[i] = p.green[count - 1];
        p.blue[i] = p.blue[count - 1];
        p.wrap[i] = p.wrap[count - 1];
        p.tintRed[i] = p.tintRed[count - 1];
        p.tintGreen[i] = p.tintGreen[count - 1];
        p.tintBlue[i] = p.tintBlue[count - 1];
        p.highlight[i] = p.highlight[count - 1];
        p.reflection[i] = p.reflection[count - 1];
        p.highlightSquarings[i] = p.highlightSquarings[count - 1];
    }
    // The light directions are used as given, so a length other than 1 would scale the diffuse
    // terms.
    const Vectors keyDirection = Splat(lights.keyDirection), fillDirection = Splat(lights.fillDirection);
    for (int i = 0; i < padded; i += LANES) {
        Vectors n = Unit({Load(p.normalX + i), Load(p.normalY + i), Load(p.normalZ + i)});
        Vectors toEye = Unit({-Load(p.x + i), -Load(p.y + i), -Load(p.z + i)});
        // Interpolated normals can lean away from the eye at silhouettes; keep them facing it.
        Lanes facing = Dot(n, toEye);
        Mask away = facing < 0;
        if (Any(away)) {
            // Taking away slightly more than the part along the eye direction leaves the normal
            // just on the eye's side: a facing of -0.2 becomes 0.002 before normalising. A normal
            // pointing straight away still leaves a short vector towards the eye, where a factor
            // of exactly 1 would leave nothing to normalise.
            Vectors turned = Unit(n - toEye * (facing * 1.01f));
            n = {Select(away, turned.x, n.x), Select(away, turned.y, n.y), Select(away, turned.z, n.z)};
        }

        Colors ambient = Lerp(lights.groundAmbient, lights.skyAmbient, n.y * 0.5f + 0.5f);

        const Lanes wrap = Load(p.wrap + i);
        // The half shadow is the light that wrapping adds over plain Lambert. With wrap 0.45 and a
        // cosine of -0.2, the wrapped light is 0.25 / 1.45, about 0.17, and all of it is half
        // shadow; at a cosine of 1, or with wrap 0, there is none.
        auto diffuse = [&](const Vectors& l, Lanes& halfShadow) {
            Lanes d = Dot(n, l);
            Lanes wrapped = Saturate((d + wrap) / (1 + wrap));
            halfShadow = wrapped - Saturate(d);
            return wrapped;
        };
        Lanes keyHalf, fillHalf;
        Lanes key = diffuse(keyDirection, keyHalf);
        Lanes fill = diffuse(fillDirection, fillHalf);
        const Lanes halfShadow = keyHalf + 0.5f * fillHalf;
        const Colors albedo{Load(p.red + i), Load(p.green + i), Load(p.blue + i)};
        auto lit = [&](Lanes ambient, float keyLight, float fillLight, Lanes albedo, const float* tint) {
            Lanes light = ambient + Splat(keyLight) * key + Splat(fillLight) * fill;
            // The tint is added after the albedo product, so neither the surface colour nor the
            // light colours scale it.
            return albedo * light + Load(tint + i) * halfShadow;
        };
        Colors c{lit(ambient.r, lights.key.r, lights.fill.r, albedo.r, p.tintRed),
                 lit(ambient.g, lights.key.g, lights.fill.g, albedo.g, p.tintGreen),
                 lit(ambient.b, lights.key.b, lights.fill.b, albedo.b, p.tintBlue)};

        Vectors half = Unit(keyDirection + toEye);
        Lanes highlight = PowerOfTwo(Saturate(Dot(n, half)), Load(p.highlightSquarings + i)) * Load(p.highlight + i);
        c = {c.r + Splat(lights.key.r) * highlight, c.g + Splat(lights.key.g) * highlight,
             c.b + Splat(lights.key.b) * highlight};

        // Metal: the mirror direction's height picks between the floor and the sky.
        const Lanes reflection = Load(p.reflection + i);
        Mask reflects = reflection > 0;
        if (Any(reflects)) {
            // The height of the eye direction mirrored about the normal, using the normal as
            // corrected above, not the earlier facing value. At height 0 floor and sky mix
            // equally; beyond about 0.71 either way only one of them is left.
            Lanes mirroredY = n.y * (2 * Dot(n, toEye)) - toEye.y;
            Colors environment =
                Lerp(Color{0.16f, 0.14f, 0.12f}, Color{0.85f, 0.88f, 0.92f}, Saturate(mirroredY * 0.7f + 0.5f));
            c = {Select(reflects, c.r + albedo.r * environment.r * reflection, c.r),
                 Select(reflects, c.g + albedo.g * environment.g * reflection, c.g),
                 Select(reflects, c.b + albedo.b * environment.b * reflection, c.b)};
        }

        ToDisplayBytes(c.r, p.shadedRed + i);
        ToDisplayBytes(c.g, p.shadedGreen + i);
        ToDisplayBytes(c.b, p.shadedBlue + i);
    }
}

}  // namespace engine
