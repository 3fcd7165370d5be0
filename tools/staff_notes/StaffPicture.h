#pragma once

#include "tools/staff_notes/WrittenPitch.h"

#include <string>

// The picture of one written pitch on a treble staff: five lines, the clef, ledger lines where
// needed and a quarter note (for a black key: the sharp spelling and the flat spelling side by
// side). Every picture has the same size and staff position, so that pictures can replace each
// other without the staff moving.
class StaffPicture {
public:
    explicit StaffPicture(const WrittenPitch& pitch) : _pitch(pitch) {}

    // "Staff_C#4.svg"
    std::string FileName() const;
    std::string Svg() const;

private:
    WrittenPitch _pitch;
};
