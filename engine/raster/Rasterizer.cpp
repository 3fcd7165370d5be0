#include "engine/raster/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/raster/Shading.h"
#include "engine/raster/TriangleSetup.h"
#include "engine/raster/WorkerPool.h"

namespace engine {
namespace {

constexpr int TILE_SAMPLES = 64;  // a tile is this many samples on each side
constexpr size_t VERTEX_CHUNK = 4096;
constexpr std::uint32_t TRIANGLE_CHUNK = 2048;
constexpr std::uint32_t NO_TRIANGLE = 0xFFFFFFFFu;
constexpr std::int64_t SUBSAMPLES = 1 << SetupTriangle::SUBSAMPLE_BITS;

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
    float invArea = 1.0f / static_cast<float>(t.area);
    float b[3];
    for (int k = 0; k < 3; ++k) b[k] = static_cast<float>(Edge(t, k).At(px, py)) * invArea * t.weight[k];
    float sum = b[0] + b[1] + b[2];
    float inv = sum != 0 ? 1 / sum : 0;
    return {{b[0] * inv, b[1] * inv, b[2] * inv}};
}

Vec3 Mix(const Vec3 (&v)[3], const Barycentric& b) { return v[0] * b.w[0] + v[1] * b.w[1] + v[2] * b.w[2]; }

Vec3 Transform(const Matrix4& m, Vec3 p, float w) {
    return {m.m[0][0] * p.x + m.m[1][0] * p.y + m.m[2][0] * p.z + m.m[3][0] * w,
            m.m[0][1] * p.x + m.m[1][1] * p.y + m.m[2][1] * p.z + m.m[3][1] * w,
            m.m[0][2] * p.x + m.m[1][2] * p.y + m.m[2][2] * p.z + m.m[3][2] * w};
}

// The weighted sum of a vertex's joint matrices.
Matrix4 Blend(const std::vector<Matrix4>& joints, const VertexSkin& skin) {
    Matrix4 m;
    for (auto& column : m.m) std::fill(std::begin(column), std::end(column), 0.0f);
    for (int k = 0; k < 4; ++k) {
        float w = skin.weights[size_t(k)];
        if (w == 0 || skin.joints[size_t(k)] >= joints.size()) continue;
        const Matrix4& j = joints[skin.joints[size_t(k)]];
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) m.m[c][r] += j.m[c][r] * w;
    }
    return m;
}

}  // namespace

struct Rasterizer::Frame {
    int width = 0, height = 0, samples = 1;
    int tilesX = 0, tilesY = 0;
    std::vector<ShadeVertex> vertices;
    std::vector<size_t> vertexBase;           // per mesh draw
    std::vector<std::uint32_t> materialBase;  // per mesh draw
    std::vector<Material> materials;
    struct VertexChunk {
        size_t mesh, first, count;
    };
    std::vector<VertexChunk> vertexChunks;
    struct TriangleChunk {
        size_t mesh;
        std::uint32_t part, first, count;  // triangles of the part
    };
    std::vector<TriangleChunk> triangleChunks;
    std::vector<std::vector<SetupTriangle>> chunkTriangles;
    std::vector<size_t> chunkOffsets;  // where each chunk's triangles start in `triangles`
    std::vector<SetupTriangle> triangles;
    std::vector<std::vector<std::uint32_t>> bins;  // per tile, in drawing order
};

Rasterizer::Rasterizer(int threads)
    : pool(std::make_unique<WorkerPool>(std::max(1, threads))), frame(std::make_unique<Frame>()) {}

Rasterizer::~Rasterizer() = default;

int Rasterizer::DefaultThreads() {
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 4);
}

int Rasterizer::Threads() const { return pool->Threads(); }

int Rasterizer::SamplesPerSide(int width, int height) {
    return static_cast<long long>(width) * height <= SUPERSAMPLED_PIXEL_BUDGET ? 2 : 1;
}

void Rasterizer::Draw(const View3d& view, int width, int height, int samplesPerSide, std::vector<std::uint8_t>& rgba) {
    // Every pixel is written by DrawTiles: no need to clear the buffer first.
    rgba.resize(static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)) * 4);
    lastTriangles = 0;
    if (width <= 0 || height <= 0) return;
    Frame& f = *frame;
    f.width = width;
    f.height = height;
    f.samples = samplesPerSide >= 4 ? 4 : (samplesPerSide >= 2 ? 2 : 1);  // tiles divide evenly
    f.tilesX = (width * f.samples + TILE_SAMPLES - 1) / TILE_SAMPLES;
    f.tilesY = (height * f.samples + TILE_SAMPLES - 1) / TILE_SAMPLES;
    TransformVertices(view, f);
    SetUpTriangles(view, f);
    Bin(f);
    DrawTiles(view, f, rgba);
    lastTriangles = f.triangles.size();
}

void Rasterizer::TransformVertices(const View3d& view, Frame& f) {
    f.vertexBase.clear();
    f.materialBase.clear();
    f.materials.clear();
    f.vertexChunks.clear();
    size_t total = 0;
    for (size_t m = 0; m < view.meshes.size(); ++m) {
        const Mesh* mesh = view.meshes[m].mesh.get();
        size_t count = mesh ? mesh->VertexCount() : 0;
        f.vertexBase.push_back(total);
        f.materialBase.push_back(static_cast<std::uint32_t>(f.materials.size()));
        if (mesh) f.materials.insert(f.materials.end(), mesh->materials.begin(), mesh->materials.end());
        for (size_t first = 0; first < count; first += VERTEX_CHUNK)
            f.vertexChunks.push_back({m, first, std::min(VERTEX_CHUNK, count - first)});
        total += count;
    }
    f.vertices.resize(total);
    pool->Run(static_cast<int>(f.vertexChunks.size()), [&](int index) {
        const auto& chunk = f.vertexChunks[size_t(index)];
        const MeshDraw& draw = view.meshes[chunk.mesh];
        const Mesh& mesh = *draw.mesh;
        bool skinned = !mesh.skin.empty() && !draw.joints.empty();
        Matrix4 rigid = view.worldToCamera * draw.world;
        for (size_t v = chunk.first; v < chunk.first + chunk.count; ++v) {
            Matrix4 toCamera = skinned ? view.worldToCamera * Blend(draw.joints, mesh.skin[v]) : rigid;
            ShadeVertex& out = f.vertices[f.vertexBase[chunk.mesh] + v];
            out.position = Transform(toCamera, mesh.positions[v], 1);
            out.normal = Transform(toCamera, mesh.normals[v], 0);
            out.color = mesh.colors.empty() ? Color::White() : mesh.colors[v];
        }
    });
}

void Rasterizer::SetUpTriangles(const View3d& view, Frame& f) {
    f.triangleChunks.clear();
    for (size_t m = 0; m < view.meshes.size(); ++m) {
        const Mesh* mesh = view.meshes[m].mesh.get();
        if (!mesh) continue;
        for (std::uint32_t p = 0; p < mesh->parts.size(); ++p) {
            std::uint32_t triangles = mesh->parts[p].indexCount / 3;
            for (std::uint32_t first = 0; first < triangles; first += TRIANGLE_CHUNK)
                f.triangleChunks.push_back({m, p, first, std::min(TRIANGLE_CHUNK, triangles - first)});
        }
    }
    f.chunkTriangles.resize(f.triangleChunks.size());
    SampleGrid grid(view, f.width * f.samples, f.height * f.samples);
    pool->Run(static_cast<int>(f.triangleChunks.size()), [&](int index) {
        const auto& chunk = f.triangleChunks[size_t(index)];
        const Mesh& mesh = *view.meshes[chunk.mesh].mesh;
        const Mesh::Part& part = mesh.parts[chunk.part];
        std::uint32_t material = f.materialBase[chunk.mesh] + part.material;
        size_t base = f.vertexBase[chunk.mesh];
        auto& out = f.chunkTriangles[size_t(index)];
        out.clear();
        for (std::uint32_t t = chunk.first; t < chunk.first + chunk.count; ++t) {
            const std::uint32_t* idx = &mesh.indices[part.firstIndex + 3 * t];
            ShadeVertex corners[3] = {f.vertices[base + idx[0]], f.vertices[base + idx[1]], f.vertices[base + idx[2]]};
            SetUpTriangle(grid, corners, material, out);
        }
    });
    // Gather the chunks' triangles in drawing order, each chunk copied by a worker.
    f.chunkOffsets.resize(f.chunkTriangles.size());
    size_t total = 0;
    for (size_t c = 0; c < f.chunkTriangles.size(); ++c) {
        f.chunkOffsets[c] = total;
        total += f.chunkTriangles[c].size();
    }
    f.triangles.resize(total);
    pool->Run(static_cast<int>(f.chunkTriangles.size()), [&](int index) {
        const auto& chunk = f.chunkTriangles[size_t(index)];
        std::copy(chunk.begin(), chunk.end(),
                  f.triangles.begin() + static_cast<std::ptrdiff_t>(f.chunkOffsets[size_t(index)]));
    });
}

void Rasterizer::Bin(Frame& f) {
    f.bins.resize(static_cast<size_t>(f.tilesX) * static_cast<size_t>(f.tilesY));
    for (auto& bin : f.bins) bin.clear();
    for (std::uint32_t i = 0; i < f.triangles.size(); ++i) {
        const SetupTriangle& t = f.triangles[i];
        for (int ty = t.minY / TILE_SAMPLES; ty <= t.maxY / TILE_SAMPLES; ++ty)
            for (int tx = t.minX / TILE_SAMPLES; tx <= t.maxX / TILE_SAMPLES; ++tx)
                f.bins[size_t(ty) * size_t(f.tilesX) + size_t(tx)].push_back(i);
    }
}

void Rasterizer::DrawTiles(const View3d& view, Frame& f, std::vector<std::uint8_t>& rgba) {
    Shader shader(view.lighting);
    const int gridW = f.width * f.samples, gridH = f.height * f.samples;
    pool->Run(f.tilesX * f.tilesY, [&](int index) {
        const int tx = index % f.tilesX, ty = index / f.tilesX;
        const int x0 = tx * TILE_SAMPLES, y0 = ty * TILE_SAMPLES;
        const int x1 = std::min(gridW, x0 + TILE_SAMPLES), y1 = std::min(gridH, y0 + TILE_SAMPLES);
        float depth[TILE_SAMPLES * TILE_SAMPLES];
        std::uint32_t ids[TILE_SAMPLES * TILE_SAMPLES];
        std::fill(std::begin(depth), std::end(depth), 0.0f);
        std::fill(std::begin(ids), std::end(ids), NO_TRIANGLE);

        for (std::uint32_t id : f.bins[size_t(index)]) {
            const SetupTriangle& t = f.triangles[id];
            int sx0 = std::max(t.minX, x0), sx1 = std::min(t.maxX, x1 - 1);
            int sy0 = std::max(t.minY, y0), sy1 = std::min(t.maxY, y1 - 1);
            if (sx0 > sx1 || sy0 > sy1) continue;
            const Edge e[3] = {Edge(t, 0), Edge(t, 1), Edge(t, 2)};
            const float invArea = 1.0f / static_cast<float>(t.area);
            const float d0 = t.depth[0], d10 = t.depth[1] - t.depth[0], d20 = t.depth[2] - t.depth[0];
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
                const int row = (j - y0) * TILE_SAMPLES - x0;
                for (int i = sx0 + static_cast<int>(first); i <= sx0 + last; ++i, w1 += s1, w2 += s2) {
                    float q = d0 + d10 * (static_cast<float>(w1) * invArea) + d20 * (static_cast<float>(w2) * invArea);
                    float& stored = depth[row + i];
                    if (q > stored) {
                        stored = q;
                        ids[row + i] = id;
                    }
                }
            }
        }

        // Shade every pixel once per distinct triangle among its samples.
        const int s = f.samples, perPixel = s * s;
        const float background[4] = {view.background.r * 255, view.background.g * 255, view.background.b * 255,
                                     view.background.a * 255};
        // The mean of the samples' colours; perPixel is a power of two, so multiplying by its
        // reciprocal is exact.
        const float perPixelShare = 1 / static_cast<float>(perPixel);
        auto resolve = [&](const float(&sum)[4], float empty, std::uint8_t* out) {
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<std::uint8_t>(
                    std::clamp((sum[c] + background[c] * empty) * perPixelShare + 0.5f, 0.0f, 255.0f));
        };
        std::uint8_t uncovered[4];
        resolve({0, 0, 0, 0}, static_cast<float>(perPixel), uncovered);
        for (int py = y0 / s; py < (y1 + s - 1) / s && py < f.height; ++py)
            for (int px = x0 / s; px < (x1 + s - 1) / s && px < f.width; ++px) {
                std::uint32_t seen[16];
                int counts[16], firstI[16], firstJ[16], distinct = 0, covered = 0;
                for (int j = py * s; j < py * s + s; ++j)
                    for (int i = px * s; i < px * s + s; ++i) {
                        std::uint32_t id = ids[(j - y0) * TILE_SAMPLES + (i - x0)];
                        if (id == NO_TRIANGLE) continue;
                        ++covered;
                        int found = 0;
                        while (found < distinct && seen[found] != id) ++found;
                        if (found == distinct) {
                            seen[distinct] = id;
                            counts[distinct] = 0;
                            firstI[distinct] = i;
                            firstJ[distinct++] = j;
                        }
                        ++counts[found];
                    }
                std::uint8_t* out = &rgba[(static_cast<size_t>(py) * static_cast<size_t>(f.width) + size_t(px)) * 4];
                if (covered == 0) {
                    std::copy(std::begin(uncovered), std::end(uncovered), out);
                    continue;
                }
                float sum[4] = {0, 0, 0, 0};
                for (int d = 0; d < distinct; ++d) {
                    const SetupTriangle& t = f.triangles[seen[d]];
                    Barycentric b = WeightsAt(t, firstI[d], firstJ[d]);
                    const Vec3 positions[3] = {t.v[0].position, t.v[1].position, t.v[2].position};
                    const Vec3 normals[3] = {t.v[0].normal, t.v[1].normal, t.v[2].normal};
                    Color vertexColor = t.v[0].color * b.w[0] + t.v[1].color * b.w[1] + t.v[2].color * b.w[2];
                    const Material& material = f.materials[t.material];
                    Color c = shader.Shade(material.shading, material.color * vertexColor, Mix(positions, b),
                                           Mix(normals, b));
                    float n = static_cast<float>(counts[d]);
                    sum[0] += ToDisplayByte(c.r) * n;
                    sum[1] += ToDisplayByte(c.g) * n;
                    sum[2] += ToDisplayByte(c.b) * n;
                    sum[3] += 255 * n;
                }
                resolve(sum, static_cast<float>(perPixel - covered), out);
            }
    });
}

}  // namespace engine
