#pragma once

#include "app/fingering_art/HoleMarkers.h"
#include "app/fingering_art/InstrumentPicture.h"
#include "app/records/Fingering.h"

#include <string>

// The illustrated "photo" of one fingering: the instrument picture with a marker on every
// hole (open, half closed or closed), as one SVG document.
class FingeringPhoto {
public:
    // Throws std::invalid_argument when the fingering names a hole the picture does not have.
    static std::string Svg(const InstrumentPicture& picture, const HoleMarkers& markers, const Fingering& fingering);
};
