#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class FieldVisitor;
}

#include "app/main_scene/NoteVariants.h"

// One note of an instrument. `name` is unique within the instrument and is the key under
// which every naming convention gives the note's displayed name.
class Note {
public:
    // The fields under their own names, for the state dump.
    void Fields(engine::FieldVisitor& v);

    std::string name;                        // key "noteName"
    std::string staffNoteName;               // key "staffNoteName"
    std::vector<NoteVariants> noteVariants;  // key "noteVariants"; element 0 is shown first
    std::string audioClipName;               // key "audioClipName"
    std::string midiNumber;                  // key "midiNumber": decimal digits, a JSON string

    bool operator==(const Note&) const = default;
};

// Document mapping by exact key, with the same rules as NoteVariants.
void from_json(const nlohmann::json& j, Note& note);
void from_json(const nlohmann::ordered_json& j, Note& note);
void to_json(nlohmann::json& j, const Note& note);
void to_json(nlohmann::ordered_json& j, const Note& note);
