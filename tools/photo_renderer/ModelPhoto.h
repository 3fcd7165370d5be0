#pragma once

#include "app/fingering_art/HoleMarkers.h"
#include "app/fingering_art/InstrumentPicture.h"
#include "engine/mesh/Model.h"
#include "engine/raster/Rasterizer.h"
#include "tools/model_builder/InstrumentModel.h"
#include "tools/model_builder/Snapshot.h"

#include <cstdint>
#include <string>
#include <vector>

// What a ModelPhoto draws: a photo has both; without them the holes themselves show where the
// markers go.
struct PhotoLook {
    bool hands = true;
    bool markers = true;
};

// A fingering photo drawn from an instrument's 3D model with its hands in the fingering's pose.
// The main view looks at the front of the whole instrument; the fingers hide the holes they
// cover, so each front hole gets the chart's own marker laid over the fingers at the hole's
// place (filled: closed, half: half closed, ring: open). The thumb hole is on the back: a round
// inset at the upper left shows it from behind with the thumb on or off it, and its marker.
class ModelPhoto {
public:
    // `model`: the instrument's model as the app loads it; `instrument`: the same instrument's
    // geometry, for the holes (in the model file's own space).
    ModelPhoto(const engine::Model& model, const InstrumentModel& instrument, const HoleMarkers& markers, int width,
               int height, PhotoLook look = {});

    // Where a hole's marker lies in the photo, in pixels: the hole's centre (the large hole's on
    // a double hole) and its radius, the picture-hole form that the markers are laid over.
    const std::vector<InstrumentPicture::Hole>& MarkerPlaces() const { return places; }

    // The photo of a fingering string: RGBA rows, top row first, transparent around the
    // instrument. Throws std::invalid_argument when the string names a hole the instrument
    // does not have.
    std::vector<std::uint8_t> Render(const std::string& fingering) const;

    int Width() const { return width; }
    int Height() const { return height; }

private:
    // The photo's markers for a fingering as an SVG document the photo's size.
    std::string MarkersSvg(const std::string& fingering) const;

    const engine::Model& model;
    const HoleMarkers& markers;
    int width, height;
    PhotoLook look;
    Snapshot front;
    bool hasInset = false;
    Snapshot back;             // the inset's view, a square
    engine::Vec2 insetCorner;  // its top left corner in the photo
    std::vector<InstrumentPicture::Hole> places;
    mutable engine::Rasterizer rasterizer{1};  // one thread: the photo job draws its instruments side by side
};
