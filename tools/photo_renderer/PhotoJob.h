#pragma once

#include <filesystem>

// Renders the fingering photos of every instrument of an asset folder: for each photoName of
// Json/flutes_settings.json, <out>/<photoName>.png shows the instrument's 3D model (from
// <models>/<picture>.glb, the picture chosen by Sprites/Instruments/InstrumentPictures.json)
// with its hands in the fingering and the fingering's holes marked (ModelPhoto), as wide as
// the instrument's picture is at that height. PNGs in <out> that no fingering names any more
// are removed.
class PhotoJob {
public:
    PhotoJob(std::filesystem::path assets, std::filesystem::path models, std::filesystem::path out, int photoHeight);

    // Returns the number of photos written; throws std::runtime_error on any bad input.
    int Run() const;

    // Checks that each instrument picture has exactly the holes that Json/instrument_holes.json
    // declares for the instruments using it (numbers, double holes). Returns the number of
    // faults, each described on stderr.
    int CheckPictures() const;

private:
    std::filesystem::path _assets;
    std::filesystem::path _models;
    std::filesystem::path _out;
    int _photoHeight;
};
