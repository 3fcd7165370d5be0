#pragma once

#include "app/fingering_art/InstrumentPicture.h"
#include "app/records/Fingering.h"

#include <filesystem>
#include <map>
#include <string>

// The hole-marker pictures (open, half closed, closed; single and double hole; the pinched
// thumb, which is the thumb hole's half) and how each is laid over a hole of an instrument
// picture.
//
// Marker geometry: a single-hole marker is a 100 x 100 box drawn around a hole of radius 36 at
// its centre; a double-hole marker is a 160 x 100 box around a large hole of radius 24 at
// (54, 50) and a small hole of radius 18 at (108, 50).
class HoleMarkers {
public:
    static constexpr double SINGLE_SIZE = 100.0;
    static constexpr double SINGLE_HOLE_RADIUS = 36.0;
    static constexpr double DOUBLE_WIDTH = 160.0;
    static constexpr double DOUBLE_HEIGHT = 100.0;
    static constexpr double DOUBLE_LARGE_X = 54.0;
    static constexpr double DOUBLE_LARGE_RADIUS = 24.0;
    static constexpr double DOUBLE_SMALL_X = 108.0;
    static constexpr double DOUBLE_SMALL_RADIUS = 18.0;
    static constexpr double DOUBLE_Y = 50.0;

    // Reads Marker_Open.svg ... Marker_DoubleClosed.svg and Marker_Pinched.svg from `folder`;
    // throws when one is missing.
    explicit HoleMarkers(const std::filesystem::path& folder);

    // SVG fragment that draws the marker of `state` over `hole`, in the picture's units. `key`
    // makes the fragment's gradient ids unique within the document.
    std::string Placed(const InstrumentPicture::Hole& hole, Fingering::State state, const std::string& key) const;

    // The name of the marker picture of a hole in a state ("Marker_DoubleHalf", "Marker_Pinched").
    static std::string PictureName(const InstrumentPicture::Hole& hole, Fingering::State state);

private:
    std::map<std::string, std::string> _bodies;  // by picture name
};
