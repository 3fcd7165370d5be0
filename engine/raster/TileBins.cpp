/*
 * Sorts a run of set-up triangles by tile with a two-pass counting sort: Fill packs the tiles'
 * lists end to end in one array, and AppendTo hands out one list as pointers into the run, which
 * must therefore outlive them unmoved.
 */
#include "engine/raster/TileBins.h"

#include "engine/raster/Tile.h"

namespace engine {

template <typename Visit>
void TileBins::ForEachTile(const SetupTriangle& t, Visit visit) const {
    for (int ty = t.minY / Tile::SAMPLES; ty <= t.maxY / Tile::SAMPLES; ++ty)
        for (int tx = t.minX / Tile::SAMPLES; tx <= t.maxX / Tile::SAMPLES; ++tx) visit(ty * tilesX + tx);
}

void TileBins::Fill(const std::vector<SetupTriangle>& run, int tilesWide, int tilesHigh) {
    triangles = &run;
    tilesX = tilesWide;
    // Count each tile's triangles, turn the counts into where each tile's list begins, then
    // place the triangles in order.
    start.assign(static_cast<size_t>(tilesWide) * static_cast<size_t>(tilesHigh) + 1, 0);
    // Counting one slot late lets the running sum leave each tile's first entry in its own slot:
    // counts 2, 0, 3 become 0, 2, 2, 5, the last being the total.
    for (const SetupTriangle& t : run) ForEachTile(t, [&](int tile) { ++start[size_t(tile) + 1]; });
    for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    entries.resize(start.back());
    next.assign(start.begin(), start.end() - 1);
    for (size_t i = 0; i < run.size(); ++i)
        ForEachTile(run[i], [&](int tile) { entries[next[size_t(tile)]++] = static_cast<std::uint32_t>(i); });
}

void TileBins::AppendTo(int tile, std::vector<const SetupTriangle*>& bin) const {
    for (std::uint32_t e = start[size_t(tile)]; e < start[size_t(tile) + 1]; ++e)
        bin.push_back(&(*triangles)[entries[e]]);
}

}  // namespace engine
