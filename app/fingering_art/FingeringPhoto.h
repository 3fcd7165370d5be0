#pragma once

#include "app/fingering_art/HoleMarkers.h"
#include "app/fingering_art/InstrumentPicture.h"
#include "app/records/Fingering.h"

#include <string>

#include <vector>

// The illustrated picture of one fingering: the instrument picture with a marker on every
// hole (open, half closed or closed), as one SVG document. (The app's fingering photos are
// drawn from the 3D models with the same markers; the printed chart draws this one.)
class FingeringPhoto {
public:
    // Throws std::invalid_argument when the fingering names a hole the picture does not have.
    static std::string Svg(const InstrumentPicture& picture, const HoleMarkers& markers, const Fingering& fingering);

    // Throws std::invalid_argument when the fingering names a hole that is not among `holes`.
    static void CheckHoles(const std::vector<InstrumentPicture::Hole>& holes, const Fingering& fingering);
};
