#pragma once
#include <string>

namespace engine {
class FieldVisitor;
}

// One fingering of a note: the photo that shows it and the fingering string (closed hole
// numbers separated by single spaces, "h" after a number for a half-closed hole, e.g.
// "1 2 5h 0"; empty means every hole open; see Fingering.h). The string also names the 3D
// hands animation.
class NoteVariants {
public:
    // Under their names in the state dump, under their keys in the instrument document.
    void Fields(engine::FieldVisitor& v);

    std::string photoName;
    std::string holesIndexes;

    bool operator==(const NoteVariants&) const = default;
};
