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

// The depth where edge functions 1 and 2 are w1 and w2 (floats, or lanes of them).
struct DepthPlane {
    float d0, d10, d20, invArea;
    explicit DepthPlane(const SetupTriangle& t)
        : d0(t.depth[0]), d10(t.depth[1] - t.depth[0]), d20(t.depth[2] - t.depth[0]), invArea(t.inverseArea) {}
    template <typename Value>
    Value operator()(Value w1, Value w2) const {
        return d0 + d10 * (w1 * invArea) + d20 * (w2 * invArea);
    }
};

// Tests the samples sx0 <= i <= sx1, sy0 <= j <= sy1 of a narrow triangle against its edges
// and the depths in `depth` (rows of Tile::SAMPLES, starting at sample (tileX, tileY)), a
// row's samples in STEPS steps of lanes::COUNT, without a branch per step; the nearer ones
// take the triangle's depth and `id`. A row with a covered sample widens its covered stretch
// to the triangle's columns. Returns false (testing nothing) where the edge functions could
// leave 32 bits.
template <int STEPS>
bool DrawNarrow(const Edge (&e)[3], const DepthPlane& depthAt, int sx0, int sx1, int sy0, int sy1, std::int32_t id,
                int tileX, int tileY, float* depth, std::int32_t* ids, int* rowFirst, int* rowLast) {
    constexpr int L = lanes::COUNT;
    const std::int64_t px = SampleCentre(sx0), py = SampleCentre(sy0);
    const std::int64_t columns = STEPS * L, rows = sy1 - sy0 + 1;
    lanes::Mask w[3], stepX[3], stepY[3], below[3];
    for (int k = 0; k < 3; ++k) {
        const std::int64_t at = e[k].At(px, py), dx = e[k].StepX(), dy = e[k].dx * SUBSAMPLES;
        const std::int64_t reach = (at < 0 ? -at : at) + (dx < 0 ? -dx : dx) * columns + (dy < 0 ? -dy : dy) * rows;
        if (!Small(reach)) return false;
        w[k] = lanes::SplatInteger(static_cast<std::int32_t>(at)) + lanes::Indices() * static_cast<std::int32_t>(dx);
        stepX[k] = lanes::SplatInteger(static_cast<std::int32_t>(dx * L));
        stepY[k] = lanes::SplatInteger(static_cast<std::int32_t>(dy));
        below[k] = lanes::SplatInteger(e[k].bias - 1);  // kept where w > bias - 1
    }
    const lanes::Mask triangle = lanes::SplatInteger(id);
    const int begin = sx0 - tileX, end = sx1 - tileX;
    for (int j = sy0 - tileY; j <= sy1 - tileY; ++j) {
        float* depthRow = &depth[j * Tile::SAMPLES + begin];
        std::int32_t* idRow = &ids[j * Tile::SAMPLES + begin];
        lanes::Mask w0 = w[0], w1 = w[1], w2 = w[2], covered = lanes::SplatInteger(0);
        for (int step = 0; step < STEPS; ++step) {
            const int i = step * L;
            const lanes::Mask inside =
                (w0 > below[0]) & (w1 > below[1]) & (w2 > below[2]) & (lanes::Indices() <= end - begin - i);
            const lanes::Floats q = depthAt(lanes::ToFloats(w1), lanes::ToFloats(w2));
            const lanes::Floats stored = lanes::Load(depthRow + i);
            const lanes::Mask nearer = inside & (q > stored);
            lanes::Store(depthRow + i, lanes::Select(nearer, q, stored));
            lanes::Store(idRow + i, lanes::Select(nearer, triangle, lanes::Load(idRow + i)));
            covered = covered | inside;
            w0 += stepX[0];
            w1 += stepX[1];
            w2 += stepX[2];
        }
        const bool any = lanes::Any(covered);
        rowFirst[j] = any ? std::min(rowFirst[j], begin) : rowFirst[j];
        rowLast[j] = any ? std::max(rowLast[j], end) : rowLast[j];
        for (int k = 0; k < 3; ++k) w[k] += stepY[k];
    }
    return true;
}

// A covered sample of a triangle, whose surface point is yet to be worked out.
struct PendingPoint {
    const SetupTriangle* triangle;
    int i, j;
};

// Adds the surface points of `pending` [0, count) to `points`, lanes::COUNT at a time (the
// last lanes repeat the last point): each sample's perspective-correct corner weights and
// the corners' mix of position, normal and colour, each lane computing exactly what a lone
// float would, in the same order.
void AddSurfacePoints(SurfacePoints& points, const PendingPoint* pending, int count,
                      const std::vector<Material>& materials) {
    constexpr int L = lanes::COUNT;
    using lanes::Floats;
    for (int first = 0; first < count; first += L) {
        // Gathered a lane at a time.
        const SetupTriangle* t[L];
        float edge[3][L], weight[3][L], inverseArea[L], materialColor[3][L], blue[3][L];
        Shading models[L];
        for (int lane = 0; lane < L; ++lane) {
            const PendingPoint& p = pending[std::min(first + lane, count - 1)];
            t[lane] = p.triangle;
            const std::int64_t px = SampleCentre(p.i), py = SampleCentre(p.j);
            for (int k = 0; k < 3; ++k) {
                edge[k][lane] = static_cast<float>(Edge(*p.triangle, k).At(px, py));
                weight[k][lane] = p.triangle->weight[k];
            }
            inverseArea[lane] = p.triangle->inverseArea;
            const Material& material = materials[p.triangle->material];
            materialColor[0][lane] = material.color.r;
            materialColor[1][lane] = material.color.g;
            materialColor[2][lane] = material.color.b;
            models[lane] = material.shading;
        }
        Floats w[3];
        for (int k = 0; k < 3; ++k) w[k] = lanes::Load(edge[k]) * lanes::Load(inverseArea) * lanes::Load(weight[k]);
        const Floats sum = w[0] + w[1] + w[2];
        const Floats inverse = lanes::Select(sum != 0, 1 / sum, lanes::Splat(0));
        for (int k = 0; k < 3; ++k) w[k] = w[k] * inverse;
        // Per corner, its position, normal and colour a field per lane set.
        Floats fields[3][9];
        for (int k = 0; k < 3; ++k) {
            Floats head[L], middle[L];
            for (int lane = 0; lane < L; ++lane) {
                const ShadeVertex& v = t[lane]->v[k];
                head[lane] = lanes::Load(&v.position.x);  // x, y, z, normal x
                middle[lane] = lanes::Load(&v.normal.y);  // normal y, z, red, green
                blue[k][lane] = v.color.b;
            }
            lanes::Transpose(head);
            lanes::Transpose(middle);
            for (int f = 0; f < L; ++f) {
                fields[k][f] = head[f];
                fields[k][L + f] = middle[f];
            }
            fields[k][8] = lanes::Load(blue[k]);
        }
        auto mix = [&](int f) { return fields[0][f] * w[0] + fields[1][f] * w[1] + fields[2][f] * w[2]; };
        SurfacePoints::Lanes values;
        for (int c = 0; c < 3; ++c) {
            values.position[c] = mix(c);
            values.normal[c] = mix(3 + c);
            values.albedo[c] = lanes::Load(materialColor[c]) * mix(6 + c);
        }
        points.Set(first, models, values);
    }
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
    const DepthPlane depthAt(t);
    constexpr int L = lanes::COUNT;
    if (sx1 - sx0 < L && DrawNarrow<1>(e, depthAt, sx0, sx1, sy0, sy1, id, x0, y0, depth, ids, rowFirst, rowLast))
        return;
    if (sx1 - sx0 < 2 * L && sx1 - sx0 >= L &&
        DrawNarrow<2>(e, depthAt, sx0, sx1, sy0, sy1, id, x0, y0, depth, ids, rowFirst, rowLast))
        return;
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
    PendingPoint pending[SAMPLES * S];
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
            // Most pixels lie wholly inside one triangle, or outside all.
            bool uniform = true;
            for (int j = 0; j < S; ++j)
                for (int i = 0; i < S; ++i) uniform &= sample[j * SAMPLES + i] == sample[0];
            if (uniform) {
                if (sample[0] == NO_TRIANGLE) continue;
                pending[count] = {drawn[size_t(sample[0])], px * S, py * S};
                pointTriangle[count] = sample[0];
                pointSamples[count++] = PER_PIXEL;
                pixel = {pixel.firstPoint, 1, PER_PIXEL};
                continue;
            }
            for (int j = 0; j < S; ++j)
                for (int i = 0; i < S; ++i) {
                    std::int32_t id = sample[j * SAMPLES + i];
                    if (id == NO_TRIANGLE) continue;
                    ++pixel.covered;
                    int found = pixel.firstPoint;
                    while (found < count && pointTriangle[found] != id) ++found;
                    if (found == count) {
                        pending[count] = {drawn[size_t(id)], px * S + i, py * S + j};
                        pointTriangle[count] = id;
                        pointSamples[count++] = 0;
                        ++pixel.distinct;
                    }
                    ++pointSamples[found];
                }
        }
        AddSurfacePoints(points, pending, count, target.materials);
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
