#include "tools/model_builder/Sdf.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Sdf {
namespace {

float Dot(Vec3 a, Vec3 b) { return Vec3::Dot(a, b); }
float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

// The round cone along +y from the origin (length l) in its own space.
float RoundConeY(Vec3 p, float l, float r1, float r2) {
    Vec3 ba{0, l, 0};
    float l2 = l * l;
    float rr = r1 - r2;
    float a2 = l2 - rr * rr;
    float il2 = 1.0f / l2;
    float y = Dot(p, ba);
    float z = y - l2;
    Vec3 x = p * l2 - ba * y;
    float x2 = Dot(x, x);
    float y2 = y * y * l2;
    float z2 = z * z * l2;
    float k = Sign(rr) * rr * rr * x2;
    if (Sign(z) * a2 * z2 > k) return std::sqrt(x2 + z2) * il2 - r2;
    if (Sign(y) * a2 * y2 < k) return std::sqrt(x2 + y2) * il2 - r1;
    return (std::sqrt(x2 * a2 * il2) + y * rr) * il2 - r1;
}

}  // namespace

float RoundCone(Vec3 p, Vec3 a, Vec3 b, float ra, float rb, Quat frame, float flat) {
    Vec3 axis = b - a;
    float l = axis.Length();
    // The cone's own space: y along its axis, z the frame's z made square to it.
    Vec3 y = axis / l;
    Vec3 z = frame * Vec3{0, 0, 1};
    z = (z - y * Dot(z, y)).Normalized();
    Vec3 x = Vec3::Cross(y, z);
    Vec3 d = p - a;
    Vec3 local{Dot(d, x), Dot(d, y), Dot(d, z) / flat};
    return RoundConeY(local, l, ra, rb) * std::min(1.0f, flat * 1.15f);
}

float Ellipsoid(Vec3 p, Vec3 centre, Quat frame, Vec3 r) {
    Vec3 q = frame.Inverse() * (p - centre);
    Vec3 s{q.x / r.x, q.y / r.y, q.z / r.z};
    Vec3 s2{q.x / (r.x * r.x), q.y / (r.y * r.y), q.z / (r.z * r.z)};
    float k0 = s.Length(), k1 = s2.Length();
    return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min({r.x, r.y, r.z});
}

float RoundBox(Vec3 p, Vec3 centre, Quat frame, Vec3 half, float rounding, float taper) {
    Vec3 q = frame.Inverse() * (p - centre);
    float t = std::clamp((q.y + half.y) / (2 * half.y), 0.0f, 1.0f);
    float hx = half.x * (1 - taper * (1 - t));
    Vec3 d{std::abs(q.x) - hx + rounding, std::abs(q.y) - half.y + rounding, std::abs(q.z) - half.z + rounding};
    Vec3 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f), std::max(d.z, 0.0f)};
    return outside.Length() + std::min(std::max({d.x, d.y, d.z}), 0.0f) - rounding;
}

float SmoothUnion(float a, float b, float k) {
    float h = std::max(k - std::abs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

Surface Polygonize(const std::function<float(Vec3)>& field, Vec3 min, Vec3 max, float cell) {
    int nx = static_cast<int>(std::ceil((max.x - min.x) / cell)) + 1;
    int ny = static_cast<int>(std::ceil((max.y - min.y) / cell)) + 1;
    int nz = static_cast<int>(std::ceil((max.z - min.z) / cell)) + 1;
    auto index = [&](int i, int j, int k) { return (size_t(k) * size_t(ny) + size_t(j)) * size_t(nx) + size_t(i); };
    auto point = [&](int i, int j, int k) { return min + Vec3{float(i), float(j), float(k)} * cell; };
    std::vector<float> value(size_t(nx) * size_t(ny) * size_t(nz));
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) value[index(i, j, k)] = field(point(i, j, k));

    auto gradient = [&](Vec3 p) {
        float h = cell * 0.25f;
        Vec3 g{field(p + Vec3{h, 0, 0}) - field(p - Vec3{h, 0, 0}), field(p + Vec3{0, h, 0}) - field(p - Vec3{0, h, 0}),
               field(p + Vec3{0, 0, h}) - field(p - Vec3{0, 0, h})};
        return g.Normalized();
    };

    Surface s;
    std::unordered_map<size_t, std::uint32_t> vertexOfCell;
    auto cellVertex = [&](int i, int j, int k) -> std::uint32_t {
        size_t key = index(i, j, k);
        if (auto it = vertexOfCell.find(key); it != vertexOfCell.end()) return it->second;
        // The mean of the points where the cell's edges cross the surface...
        Vec3 sum;
        int count = 0;
        static const int corners[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0},
                                          {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
        static const int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                         {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
        for (const auto& e : edges) {
            const int* a = corners[e[0]];
            const int* b = corners[e[1]];
            float va = value[index(i + a[0], j + a[1], k + a[2])], vb = value[index(i + b[0], j + b[1], k + b[2])];
            if ((va < 0) == (vb < 0)) continue;
            float t = va / (va - vb);
            sum += Vec3::Lerp(point(i + a[0], j + a[1], k + a[2]), point(i + b[0], j + b[1], k + b[2]), t);
            ++count;
        }
        Vec3 p = count ? sum / float(count) : point(i, j, k);
        // ...moved onto the surface along the field's gradient.
        for (int step = 0; step < 3; ++step) p -= gradient(p) * field(p);
        s.positions.push_back(p);
        s.normals.push_back(gradient(p));
        auto v = static_cast<std::uint32_t>(s.positions.size() - 1);
        vertexOfCell[key] = v;
        return v;
    };

    // Every grid edge that the surface crosses joins the four cells around it.
    for (int k = 1; k < nz - 1; ++k)
        for (int j = 1; j < ny - 1; ++j)
            for (int i = 1; i < nx - 1; ++i) {
                bool inside = value[index(i, j, k)] < 0;
                if (inside != (value[index(i + 1, j, k)] < 0))
                    s.quads.push_back({cellVertex(i, j - 1, k - 1), cellVertex(i, j, k - 1), cellVertex(i, j, k),
                                       cellVertex(i, j - 1, k)});
                if (inside != (value[index(i, j + 1, k)] < 0))
                    s.quads.push_back({cellVertex(i - 1, j, k - 1), cellVertex(i, j, k - 1), cellVertex(i, j, k),
                                       cellVertex(i - 1, j, k)});
                if (inside != (value[index(i, j, k + 1)] < 0))
                    s.quads.push_back({cellVertex(i - 1, j - 1, k), cellVertex(i, j - 1, k), cellVertex(i, j, k),
                                       cellVertex(i - 1, j, k)});
            }
    return s;
}

}  // namespace Sdf
