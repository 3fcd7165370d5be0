#pragma once
#include <cstdint>
#include <vector>

#include "engine/raster/TriangleSetup.h"

namespace engine {

// One run of set-up triangles sorted by the tiles of the sample grid they touch, keeping
// their order within each tile. Each run is sorted on its own (by whichever thread set it
// up); a tile's triangles are then the runs' lists joined in the runs' order, which is the
// drawing order whatever the number of threads.
class TileBins {
public:
    // Sorts `triangles` (kept by reference until the next Fill) into the tiles (of
    // Tile::SAMPLES samples on a side) of a grid of `tilesX` by `tilesY` of them.
    void Fill(const std::vector<SetupTriangle>& triangles, int tilesX, int tilesY);
    // Appends tile `tile`'s triangles (numbered row by row) to `bin`, in order.
    void AppendTo(int tile, std::vector<const SetupTriangle*>& bin) const;

private:
    template <typename Visit>
    void ForEachTile(const SetupTriangle& t, Visit visit) const;

    const std::vector<SetupTriangle>* triangles = nullptr;
    int tilesX = 0;
    std::vector<std::uint32_t> start;    // per tile, its first entry; one more at the end
    std::vector<std::uint32_t> entries;  // triangle numbers, tile by tile
    std::vector<std::uint32_t> next;     // while filling: per tile, its next free entry
};

}  // namespace engine
