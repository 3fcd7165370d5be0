#include "engine/raster/Shading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr int DISPLAY_TABLE_SIZE = 4096;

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

float Saturate(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

Vec3 Unit(Vec3 v) {
    float length = std::sqrt(Vec3::Dot(v, v));
    return length > 0 ? v / length : Vec3{0, 0, -1};
}

// x to a power of two by squaring: a highlight without pow().
float PowerOfTwo(float x, int squarings) {
    for (int i = 0; i < squarings; ++i) x *= x;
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

}  // namespace

std::uint8_t ToDisplayByte(float linear) {
    float v = Saturate(linear) * DISPLAY_TABLE_SIZE;
    return DisplayTable()[size_t(static_cast<int>(v + 0.5f))];
}

Color Shader::Shade(Shading shading, Color albedo, Vec3 position, Vec3 normal) const {
    Model m = ModelOf(shading);
    Vec3 n = Unit(normal);
    Vec3 toEye = Unit(-position);
    // Interpolated normals can lean away from the eye at silhouettes; keep them facing it.
    float facing = Vec3::Dot(n, toEye);
    if (facing < 0) n = Unit(n - toEye * (facing * 1.01f));

    float up = n.y * 0.5f + 0.5f;
    Color ambient = Color::Lerp(lights.groundAmbient, lights.skyAmbient, up);

    auto diffuse = [&](Vec3 l) {
        float d = Vec3::Dot(n, l);
        float wrapped = Saturate((d + m.wrap) / (1 + m.wrap));
        return std::pair{wrapped, wrapped - Saturate(d)};
    };
    auto [key, keyHalf] = diffuse(lights.keyDirection);
    auto [fill, fillHalf] = diffuse(lights.fillDirection);

    Color light = ambient + lights.key * key + lights.fill * fill;
    Color lit = albedo * light + m.halfShadowTint * (keyHalf + 0.5f * fillHalf);

    Vec3 half = Unit(lights.keyDirection + toEye);
    float highlight = PowerOfTwo(Saturate(Vec3::Dot(n, half)), m.highlightSquarings) * m.highlight;
    lit = lit + lights.key * highlight;
    if (m.reflection > 0) {
        // The mirror direction's height picks between the floor and the sky.
        Vec3 mirrored = n * (2 * Vec3::Dot(n, toEye)) - toEye;
        float sky = Saturate(mirrored.y * 0.7f + 0.5f);
        Color environment = Color::Lerp(Color{0.16f, 0.14f, 0.12f}, Color{0.85f, 0.88f, 0.92f}, sky);
        lit = lit + albedo * environment * m.reflection;
    }
    return {lit.r, lit.g, lit.b, 1};
}

}  // namespace engine
