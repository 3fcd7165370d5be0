#pragma once

#include "tools/staff_notes/StaffFrame.h"
#include "tools/staff_notes/SvgPath.h"

// Outlines of the engraved symbols of a staff, as filled paths. Positions are in staff spaces
// (see StaffFrame); `y` is the vertical centre of the symbol.
namespace MusicGlyphs {

constexpr double NOTE_HEAD_WIDTH = 1.18;
constexpr double STEM_WIDTH = 0.13;
constexpr double SHARP_WIDTH = 1.0;
constexpr double FLAT_WIDTH = 0.86;

// Treble clef whose curl sits on the line y = gLineY; `x` is the clef's left edge.
// The clef is made of three shapes that must be filled separately (they overlap).
void TrebleClef(const StaffFrame& frame, double x, double gLineY, SvgPath& body, SvgPath& innerEnd, SvgPath& tailBall);
double TrebleClefWidth();

// Filled, slanted oval head centred on (x, y).
void NoteHead(const StaffFrame& frame, double x, double y, SvgPath& out);
// Sharp and flat whose left edge is x, centred on the note at y.
void Sharp(const StaffFrame& frame, double x, double y, SvgPath& out);
void Flat(const StaffFrame& frame, double x, double y, SvgPath& out);

// Axis-aligned rectangle, always wound the same way so rectangles in one path union.
void Rectangle(const StaffFrame& frame, double left, double bottom, double right, double top, SvgPath& out);

}  // namespace MusicGlyphs
