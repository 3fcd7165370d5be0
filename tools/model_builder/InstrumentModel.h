#pragma once

#include "app/fingering_art/InstrumentPicture.h"
#include "engine/render/Mesh.h"
#include "tools/model_builder/ArtProfile.h"

#include <string>
#include <vector>

// Where a hole is on the instrument, in the model's space (glTF's: y along the instrument,
// mouthpiece up, the finger holes facing +z): its centre on the surface, the outward normal,
// its radius; for a double hole the large and the small hole.
struct HoleSite {
    int number = 0;
    bool isDouble = false;
    engine::Vec3 centre, normal;
    float radius = 0;
    engine::Vec3 largeCentre, smallCentre;
    float largeRadius = 0, smallRadius = 0;
};

// A turned instrument made from its picture: the outline becomes a lathed body (beads and
// rings where the picture has them) of a real length, cut through by the holes where the
// picture draws them (walls down to the bore, double holes as two), with a bore, a beak with
// its windway and the labium window with its ramp. The whistle's picture gives a metal tube
// under a plastic mouthpiece. The picture draws the foot's hole far below the others, where
// no little finger reaches; the model bores it where a player's hand finds it, one finger's
// spacing below the hole above it, as a real instrument's foot joint does.
class InstrumentModel {
public:
    // `length`: the instrument's length in metres.
    InstrumentModel(const std::string& svg, double length);

    engine::Mesh Body() const;
    const std::vector<HoleSite>& Holes() const { return holes; }
    double Length() const { return length; }
    // The outer radius at a height (metres from the foot).
    double Radius(double y) const;
    bool IsWhistle() const { return art.IsWhistle(); }
    // The disc markers of a hole: its whole opening (both holes of a double hole) or the part
    // a half-closed fingering covers (the thumb's upper half, a double hole's large hole, a
    // whistle hole's upper half); slightly above the surface.
    engine::Mesh Marker(const HoleSite& hole, bool half) const;

private:
    double ArtToY(double artY) const;  // picture height to metres from the foot
    double length, scale;
    ArtProfile art;
    InstrumentPicture picture;
    std::vector<InstrumentPicture::Hole> holesDrawn;  // the picture's holes, the foot's moved up
    std::vector<HoleSite> holes;
};
