#include "engine/raster/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/raster/Lanes.h"
#include "engine/raster/Shading.h"
#include "engine/raster/Tile.h"
#include "engine/raster/TileBins.h"
#include "engine/raster/TriangleSetup.h"
#include "engine/raster/WorkerPool.h"

namespace engine {
namespace {

constexpr int TILE_SAMPLES = Tile::SAMPLES;
constexpr size_t VERTEX_CHUNK = 4096;
constexpr std::uint32_t TRIANGLE_CHUNK = 2048;
constexpr size_t PREFETCH_AHEAD = 4;
constexpr size_t CACHE_LINE = 64;

// Asks for the part of a triangle that the depth test reads (its first two cache lines).
void Prefetch(const SetupTriangle* t) {
    __builtin_prefetch(t);
    __builtin_prefetch(reinterpret_cast<const char*>(t) + 64);
}

// A matrix as four columns of lanes (lane r holds row r): the products and sums below take
// the same steps in the same order as Matrix4's own, a row per lane.
struct Columns {
    lanes::Floats column[4];
};

Columns ColumnsOf(const Matrix4& m) {
    return {{lanes::Load(m.m[0]), lanes::Load(m.m[1]), lanes::Load(m.m[2]), lanes::Load(m.m[3])}};
}

Vec3 Transform(const Columns& m, Vec3 p, float w) {
    lanes::Floats r = m.column[0] * p.x + m.column[1] * p.y + m.column[2] * p.z + m.column[3] * w;
    return {r[0], r[1], r[2]};
}

// `toCamera` times the weighted sum of a vertex's joint matrices.
Columns Skinned(const Columns& toCamera, const std::vector<Matrix4>& joints, const VertexSkin& skin) {
    lanes::Floats blend[4] = {lanes::Splat(0.0f), lanes::Splat(0.0f), lanes::Splat(0.0f), lanes::Splat(0.0f)};
    for (int k = 0; k < 4; ++k) {
        float w = skin.weights[size_t(k)];
        if (w == 0 || skin.joints[size_t(k)] >= joints.size()) continue;
        const Matrix4& j = joints[skin.joints[size_t(k)]];
        for (int c = 0; c < 4; ++c) blend[c] = blend[c] + lanes::Load(j.m[c]) * w;
    }
    Columns r;
    for (int c = 0; c < 4; ++c) {
        lanes::Floats sum = lanes::Splat(0.0f);
        for (int k = 0; k < 4; ++k) sum = sum + toCamera.column[k] * blend[c][k];
        r.column[c] = sum;
    }
    return r;
}

// Projects `count` vertices once for all the triangles that share them, four at a time;
// behind the near plane, only a vertex's z counts.
void ProjectChunk(const SampleGrid& grid, const ShadeVertex* vertices, ProjectedVertex* out, size_t count) {
    constexpr size_t L = lanes::COUNT;
    for (size_t first = 0; first < count; first += L) {
        float x[L], y[L], z[L];
        for (size_t lane = 0; lane < L; ++lane) {
            const Vec3& p = vertices[std::min(first + lane, count - 1)].position;
            x[lane] = p.x;
            y[lane] = p.y;
            z[lane] = p.z;
        }
        const ProjectedLanes projected = Project(grid, lanes::Load(x), lanes::Load(y), lanes::Load(z));
        for (size_t lane = 0; lane < L && first + lane < count; ++lane) {
            const bool inFront = z[lane] >= grid.nearPlane;
            out[first + lane] =
                inFront ? ProjectedVertex{projected.x[lane], projected.y[lane], projected.depth[lane], z[lane]}
                        : ProjectedVertex{0, 0, 0, z[lane]};
        }
    }
}

}  // namespace

struct Rasterizer::Frame {
    int width = 0, height = 0, samples = 1;
    int tilesX = 0, tilesY = 0;
    SampleGrid grid;
    std::vector<ShadeVertex> vertices;
    std::vector<ProjectedVertex> projected;   // per vertex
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
    // Per triangle chunk, what it sets up and how that falls into tiles; per tile, its
    // triangles in drawing order. Each on cache lines of its own: threads filling neighbours
    // would otherwise take a shared line (with both vectors' ends) from each other at every
    // triangle.
    struct alignas(CACHE_LINE) SetUpChunk {
        std::vector<SetupTriangle> triangles;
        TileBins bins;
    };
    std::vector<SetUpChunk> setUp;
    struct alignas(CACHE_LINE) TileList {
        std::vector<const SetupTriangle*> triangles;
    };
    std::vector<TileList> bins;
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
    f.grid = SampleGrid(view, width * f.samples, height * f.samples);
    TransformVertices(view, f);
    SetUpTriangles(view, f);
    DrawTiles(view, f, rgba);
    lastTriangles = 0;
    for (const auto& chunk : f.setUp) lastTriangles += chunk.triangles.size();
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
    f.projected.resize(total);
    pool->Run(static_cast<int>(f.vertexChunks.size()), [&](int index) {
        const auto& chunk = f.vertexChunks[size_t(index)];
        const MeshDraw& draw = view.meshes[chunk.mesh];
        const Mesh& mesh = *draw.mesh;
        bool skinned = !mesh.skin.empty() && !draw.joints.empty();
        const Columns worldToCamera = ColumnsOf(view.worldToCamera), rigid = ColumnsOf(view.worldToCamera * draw.world);
        for (size_t v = chunk.first; v < chunk.first + chunk.count; ++v) {
            Columns toCamera = skinned ? Skinned(worldToCamera, draw.joints, mesh.skin[v]) : rigid;
            const size_t index = f.vertexBase[chunk.mesh] + v;
            ShadeVertex& out = f.vertices[index];
            out.position = Transform(toCamera, mesh.positions[v], 1);
            out.normal = Transform(toCamera, mesh.normals[v], 0);
            out.color = mesh.colors.empty() ? Color::White() : mesh.colors[v];
        }
        ProjectChunk(f.grid, &f.vertices[f.vertexBase[chunk.mesh] + chunk.first],
                     &f.projected[f.vertexBase[chunk.mesh] + chunk.first], chunk.count);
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
    f.setUp.resize(f.triangleChunks.size());
    pool->Run(static_cast<int>(f.triangleChunks.size()), [&](int index) {
        const auto& chunk = f.triangleChunks[size_t(index)];
        const Mesh& mesh = *view.meshes[chunk.mesh].mesh;
        const Mesh::Part& part = mesh.parts[chunk.part];
        std::uint32_t material = f.materialBase[chunk.mesh] + part.material;
        size_t base = f.vertexBase[chunk.mesh];
        auto& out = f.setUp[size_t(index)].triangles;
        out.clear();
        for (std::uint32_t t = chunk.first; t < chunk.first + chunk.count; ++t) {
            const std::uint32_t* idx = &mesh.indices[part.firstIndex + 3 * t];
            const ShadeVertex* const corners[3] = {&f.vertices[base + idx[0]], &f.vertices[base + idx[1]],
                                                   &f.vertices[base + idx[2]]};
            const ProjectedVertex* const projected[3] = {&f.projected[base + idx[0]], &f.projected[base + idx[1]],
                                                         &f.projected[base + idx[2]]};
            SetUpTriangle(f.grid, corners, projected, material, out);
        }
        f.setUp[size_t(index)].bins.Fill(out, f.tilesX, f.tilesY);
    });
}

void Rasterizer::DrawTiles(const View3d& view, Frame& f, std::vector<std::uint8_t>& rgba) {
    Shader shader(view.lighting);
    const int gridW = f.width * f.samples, gridH = f.height * f.samples;
    const TileTarget target{f.materials, shader, view.background, f.width, f.height, f.samples, rgba};
    f.bins.resize(static_cast<size_t>(f.tilesX) * static_cast<size_t>(f.tilesY));
    pool->Run(f.tilesX * f.tilesY, [&](int index) {
        // The tile's triangles, chunk after chunk in drawing order.
        auto& bin = f.bins[size_t(index)].triangles;
        bin.clear();
        for (const auto& chunk : f.setUp) chunk.bins.AppendTo(index, bin);
        Tile tile;
        tile.Begin(index % f.tilesX * TILE_SAMPLES, index / f.tilesX * TILE_SAMPLES, gridW, gridH);
        for (size_t i = 0; i < bin.size(); ++i) {
            // The triangles lie apart in memory: ask for the next few ahead of their turn.
            if (i + PREFETCH_AHEAD < bin.size()) Prefetch(bin[i + PREFETCH_AHEAD]);
            tile.Draw(*bin[i], static_cast<std::int32_t>(i));
        }
        tile.Resolve(target, bin);
    });
}

}  // namespace engine
