#pragma once
#include <string>
#include <vector>

#include "app/records/NoteVariants.h"

// One note of an instrument. `name` is unique within the instrument and is the key under
// which every naming convention gives the note's displayed name.
class Note {
public:
    // Under their names in the state dump, under their keys in the instrument document.
    void Fields(engine::FieldVisitor& v);

    std::string name;
    std::string staffNoteName;
    std::vector<NoteVariants> noteVariants;  // element 0 is shown first
    std::string audioClipName;
    std::string midiNumber;  // decimal digits, a JSON string in the document

    bool operator==(const Note&) const = default;
};
