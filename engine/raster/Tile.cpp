#include "engine/raster/Tile.h"

#include <algorithm>
#include <climits>

#include "engine/raster/Lanes.h"
#include "engine/raster/Shading.h"

namespace engine {
namespace {

constexpr std::int32_t NO_TRIANGLE = -1;
constexpr std::int64_t SUBSAMPLES = 1 << SetupTriangle::SUBSAMPLE_BITS;

// Whether a value is far enough inside 32 bits to add one such to another.
bool Small(std::int64_t v) { return v > -(std::int64_t(1) << 30) && v < (std::int64_t(1) << 30); }

// The fixed-point position of a sample's centre.
std::int64_t SampleCentre(int index) { return index * SUBSAMPLES + SUBSAMPLES / 2; }

// Edge k runs from corner k+1 to corner k+2; its function is the weight of corner k, times
// the triangle's doubled area.
struct Edge {
    std::int64_t ax, ay, dx, dy;
    int bias;  // 0 when samples exactly on the edge belong to this triangle, else 1

    Edge(const SetupTriangle& t, int k) {
        int a = (k + 1) % 3, b = (k + 2) % 3;
        ax = t.x[a];
        ay = t.y[a];
        dx = t.x[b] - ax;
        dy = t.y[b] - ay;
        // Of the two triangles that share an edge, exactly one owns the samples on it.
        bias = (dy > 0 || (dy == 0 && dx < 0)) ? 0 : 1;
    }
    std::int64_t At(std::int64_t px, std::int64_t py) const { return dx * (py - ay) - dy * (px - ax); }
    std::int64_t StepX() const { return -dy * SUBSAMPLES; }

    // Narrows [first, last], steps along a row from a sample where the function is `w`, to
    // the steps whose samples this edge owns (exactly the samples the test `w >= bias` keeps).
    void ClipSpan(std::int64_t w, std::int64_t& first, std::int64_t& last) const {
        const std::int64_t step = StepX(), lack = bias - w;  // the sample is kept when lack <= 0
        if (step == 0) {
            if (lack > 0) last = first - 1;
        } else if (step > 0) {
            if (lack > 0) first = std::max(first, (lack + step - 1) / step);
        } else if (lack > 0) {
            last = first - 1;
        } else {
            last = std::min(last, -lack / -step);
        }
    }
};

struct Barycentric {
    float w[3];
};

// Perspective-correct weights of the corners at a sample.
Barycentric WeightsAt(const SetupTriangle& t, int i, int j) {
    std::int64_t px = SampleCentre(i), py = SampleCentre(j);
    float b[3];
    for (int k = 0; k < 3; ++k) b[k] = static_cast<float>(Edge(t, k).At(px, py)) * t.inverseArea * t.weight[k];
    float sum = b[0] + b[1] + b[2];
    float inv = sum != 0 ? 1 / sum : 0;
    return {{b[0] * inv, b[1] * inv, b[2] * inv}};
}

Vec3 Mix(const Vec3 (&v)[3], const Barycentric& b) { return v[0] * b.w[0] + v[1] * b.w[1] + v[2] * b.w[2]; }

// Adds the surface point of triangle `t` at sample (i, j) to `points`.
void AddSurfacePoint(SurfacePoints& points, int index, const SetupTriangle& t, const Material& material, int i, int j) {
    Barycentric b = WeightsAt(t, i, j);
    const Vec3 positions[3] = {t.v[0].position, t.v[1].position, t.v[2].position};
    const Vec3 normals[3] = {t.v[0].normal, t.v[1].normal, t.v[2].normal};
    Color vertexColor = t.v[0].color * b.w[0] + t.v[1].color * b.w[1] + t.v[2].color * b.w[2];
    points.Set(index, material.shading, material.color * vertexColor, Mix(positions, b), Mix(normals, b));
}

}  // namespace

void Tile::Begin(int firstX, int firstY, int gridWidth, int gridHeight) {
    x0 = firstX;
    y0 = firstY;
    x1 = std::min(gridWidth, x0 + SAMPLES);
    y1 = std::min(gridHeight, y0 + SAMPLES);
    std::fill(std::begin(depth), std::end(depth), 0.0f);
    std::fill(std::begin(ids), std::end(ids), NO_TRIANGLE);
    std::fill(std::begin(rowFirst), std::end(rowFirst), INT_MAX);
    std::fill(std::begin(rowLast), std::end(rowLast), -1);
}

void Tile::Draw(const SetupTriangle& t, std::int32_t id) {
    int sx0 = std::max(t.minX, x0), sx1 = std::min(t.maxX, x1 - 1);
    int sy0 = std::max(t.minY, y0), sy1 = std::min(t.maxY, y1 - 1);
    if (sx0 > sx1 || sy0 > sy1) return;
    const Edge e[3] = {Edge(t, 0), Edge(t, 1), Edge(t, 2)};
    const float invArea = t.inverseArea;
    const float d0 = t.depth[0], d10 = t.depth[1] - t.depth[0], d20 = t.depth[2] - t.depth[0];
    // The depth where edge functions 1 and 2 are w1 and w2 (floats, or lanes of them).
    auto depthAt = [&](auto w1, auto w2) { return d0 + d10 * (w1 * invArea) + d20 * (w2 * invArea); };
    for (int j = sy0; j <= sy1; ++j) {
        std::int64_t py = SampleCentre(j), px = SampleCentre(sx0);
        std::int64_t w0 = e[0].At(px, py), w1 = e[1].At(px, py), w2 = e[2].At(px, py);
        // The row's covered samples, from the edges' own exact integer tests.
        std::int64_t first = 0, last = sx1 - sx0;
        e[0].ClipSpan(w0, first, last);
        e[1].ClipSpan(w1, first, last);
        e[2].ClipSpan(w2, first, last);
        if (first > last) continue;
        const std::int64_t s1 = e[1].StepX(), s2 = e[2].StepX();
        w1 += first * s1;
        w2 += first * s2;
        const int begin = sx0 + static_cast<int>(first) - x0, end = sx0 + static_cast<int>(last) - x0;
        rowFirst[j - y0] = std::min(rowFirst[j - y0], begin);
        rowLast[j - y0] = std::max(rowLast[j - y0], end);
        float* depthRow = &depth[(j - y0) * SAMPLES];
        std::int32_t* idRow = &ids[(j - y0) * SAMPLES];
        // Where the edge functions stay well inside 32 bits, four samples at a time.
        constexpr int L = lanes::COUNT;
        const std::int64_t steps = end - begin + L - 1;
        if (Small(w1) && Small(w1 + steps * s1) && Small(w2) && Small(w2 + steps * s2) && Small(L * s1) &&
            Small(L * s2)) {
            const lanes::Mask step1 = lanes::Indices() * static_cast<std::int32_t>(s1);
            const lanes::Mask step2 = lanes::Indices() * static_cast<std::int32_t>(s2);
            const lanes::Mask triangle = lanes::SplatInteger(id);
            for (int i = begin; i <= end; i += L) {
                const std::int64_t k = i - begin;
                lanes::Floats q =
                    depthAt(lanes::ToFloats(lanes::SplatInteger(static_cast<std::int32_t>(w1 + k * s1)) + step1),
                            lanes::ToFloats(lanes::SplatInteger(static_cast<std::int32_t>(w2 + k * s2)) + step2));
                lanes::Floats stored = lanes::Load(depthRow + i);
                lanes::Mask nearer = (q > stored) & (lanes::Indices() <= end - i);
                lanes::Store(depthRow + i, lanes::Select(nearer, q, stored));
                lanes::Store(idRow + i, lanes::Select(nearer, triangle, lanes::Load(idRow + i)));
            }
            continue;
        }
        for (int i = begin; i <= end; ++i, w1 += s1, w2 += s2) {
            float q = depthAt(static_cast<float>(w1), static_cast<float>(w2));
            if (q > depthRow[i]) {
                depthRow[i] = q;
                idRow[i] = id;
            }
        }
    }
}

void Tile::Resolve(const TileTarget& target, const std::vector<const SetupTriangle*>& drawn) const {
    switch (target.samples) {
        case 1: ResolveRows<1>(target, drawn); break;
        case 2: ResolveRows<2>(target, drawn); break;
        default: ResolveRows<4>(target, drawn); break;
    }
}

template <int S>
void Tile::ResolveRows(const TileTarget& target, const std::vector<const SetupTriangle*>& drawn) const {
    constexpr int PER_PIXEL = S * S;
    const Color& bg = target.background;
    const float background[4] = {bg.r * 255, bg.g * 255, bg.b * 255, bg.a * 255};
    // The mean of the samples' colours; PER_PIXEL is a power of two, so multiplying by its
    // reciprocal is exact.
    const float perPixelShare = 1 / static_cast<float>(PER_PIXEL);
    auto resolve = [&](const float(&sum)[4], float empty, std::uint8_t* out) {
        for (int c = 0; c < 4; ++c)
            out[c] = static_cast<std::uint8_t>(
                std::clamp((sum[c] + background[c] * empty) * perPixelShare + 0.5f, 0.0f, 255.0f));
    };
    std::uint8_t uncovered[4];
    resolve({0, 0, 0, 0}, static_cast<float>(PER_PIXEL), uncovered);

    struct Pixel {
        int firstPoint, distinct, covered;
    };
    static_assert(SurfacePoints::CAPACITY >= SAMPLES * S, "a row of pixels' points fits");
    Pixel pixels[SAMPLES / S];
    SurfacePoints points;
    std::int32_t pointTriangle[SAMPLES * S];
    int pointSamples[SAMPLES * S];

    const int pxBegin = x0 / S, pxEnd = std::min((x1 + S - 1) / S, target.width);
    const int pyBegin = y0 / S, pyEnd = std::min((y1 + S - 1) / S, target.height);
    for (int py = pyBegin; py < pyEnd; ++py) {
        std::uint8_t* rowOut = &target.rgba[static_cast<size_t>(py) * static_cast<size_t>(target.width) * 4];
        // Only pixels within the rows' covered spans need a look at their samples.
        int first = INT_MAX, last = -1;
        for (int j = py * S; j < py * S + S; ++j) {
            first = std::min(first, rowFirst[j - y0]);
            last = std::max(last, rowLast[j - y0]);
        }
        const int coveredBegin = last < first ? pxEnd : std::max(pxBegin, (x0 + first) / S);
        const int coveredEnd = last < first ? pxEnd : std::min(pxEnd, (x0 + last) / S + 1);
        for (int px = pxBegin; px < pxEnd; ++px)
            if (px < coveredBegin || px >= coveredEnd)
                std::copy(std::begin(uncovered), std::end(uncovered), &rowOut[px * 4]);
        if (coveredBegin >= coveredEnd) continue;

        int count = 0;
        for (int px = coveredBegin; px < coveredEnd; ++px) {
            Pixel& pixel = pixels[px - pxBegin];
            pixel = {count, 0, 0};
            const std::int32_t* sample = &ids[(py * S - y0) * SAMPLES + (px * S - x0)];
            for (int j = 0; j < S; ++j)
                for (int i = 0; i < S; ++i) {
                    std::int32_t id = sample[j * SAMPLES + i];
                    if (id == NO_TRIANGLE) continue;
                    ++pixel.covered;
                    int found = pixel.firstPoint;
                    while (found < count && pointTriangle[found] != id) ++found;
                    if (found == count) {
                        const SetupTriangle& t = *drawn[size_t(id)];
                        AddSurfacePoint(points, count, t, target.materials[t.material], px * S + i, py * S + j);
                        pointTriangle[count] = id;
                        pointSamples[count++] = 0;
                        ++pixel.distinct;
                    }
                    ++pointSamples[found];
                }
        }
        target.shader.Shade(points, count);
        for (int px = coveredBegin; px < coveredEnd; ++px) {
            const Pixel& pixel = pixels[px - pxBegin];
            std::uint8_t* out = &rowOut[px * 4];
            if (pixel.covered == 0) {
                std::copy(std::begin(uncovered), std::end(uncovered), out);
            } else if (pixel.distinct == 1 && pixel.covered == PER_PIXEL) {
                // One triangle under every sample: the mean is its colour, exactly.
                const int d = pixel.firstPoint;
                out[0] = points.shadedRed[d];
                out[1] = points.shadedGreen[d];
                out[2] = points.shadedBlue[d];
                out[3] = 255;
            } else {
                // Whole numbers below 2^24: the sums are exact in any order.
                int sum[3] = {0, 0, 0};
                for (int d = pixel.firstPoint; d < pixel.firstPoint + pixel.distinct; ++d) {
                    sum[0] += points.shadedRed[d] * pointSamples[d];
                    sum[1] += points.shadedGreen[d] * pointSamples[d];
                    sum[2] += points.shadedBlue[d] * pointSamples[d];
                }
                const float sums[4] = {static_cast<float>(sum[0]), static_cast<float>(sum[1]),
                                       static_cast<float>(sum[2]), static_cast<float>(255 * pixel.covered)};
                resolve(sums, static_cast<float>(PER_PIXEL - pixel.covered), out);
            }
        }
    }
}

}  // namespace engine
