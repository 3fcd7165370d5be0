#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/View3d.h"

namespace engine {

class WorkerPool;
struct SetupTriangle;

// Draws 3D views into RGBA pixels on the CPU, with a depth buffer: meshes are skinned and
// moved into camera space, clipped at the near plane, culled when they face away, binned to
// square tiles of the sample grid and rasterised tile by tile with exact integer edge tests;
// every pixel is then shaded once per triangle that covers one of its samples (per-pixel
// lighting), and its samples are averaged.
//
// The work is shared by a fixed pool of threads. Each vertex, triangle and tile is computed
// on its own from the view alone, so the pixels are bit-identical for any number of threads
// (the library is built without floating-point contraction and uses no transcendental
// function per pixel).
class Rasterizer {
public:
    // Samples per pixel side at most this many pixels get (2: 2x2 supersampling).
    static constexpr int SUPERSAMPLED_PIXEL_BUDGET = 600'000;

    // `threads` counts the caller: DefaultThreads() unless given.
    explicit Rasterizer(int threads = DefaultThreads());
    ~Rasterizer();
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    // The machine's cores less one, between 1 and 4.
    static int DefaultThreads();
    int Threads() const;
    // 2x2 supersampling for views of at most SUPERSAMPLED_PIXEL_BUDGET pixels, else 1.
    static int SamplesPerSide(int width, int height);

    // Draws `view` at width x height pixels (the size of its viewport on the target) with
    // `samplesPerSide` squared samples per pixel; `rgba` gets the rows, top row first.
    // Uncovered pixels take the view's background.
    void Draw(const View3d& view, int width, int height, int samplesPerSide, std::vector<std::uint8_t>& rgba);

    // Triangles drawn by the last Draw after clipping and culling.
    size_t LastTriangleCount() const { return lastTriangles; }

private:
    struct Frame;
    void TransformVertices(const View3d& view, Frame& frame);
    void SetUpTriangles(const View3d& view, Frame& frame);
    void DrawTiles(const View3d& view, Frame& frame, std::vector<std::uint8_t>& rgba);

    std::unique_ptr<WorkerPool> pool;
    std::unique_ptr<Frame> frame;  // kept between draws for its buffers
    size_t lastTriangles = 0;
};

}  // namespace engine
