#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class FieldVisitor;
}

// One fingering of a note: the photo that shows it and the fingering string (closed hole
// numbers separated by single spaces, "h" after a number for a half-closed hole, e.g.
// "1 2 5h 0"; empty means every hole open). The string also names the 3D hands animation.
class NoteVariants {
public:
    // The fields under their own names, for the state dump.
    void Fields(engine::FieldVisitor& v);

    std::string photoName;     // key "photoName"
    std::string holesIndexes;  // key "holesIndexes"

    bool operator==(const NoteVariants&) const = default;
};

// Document mapping by exact key: absent or null keys leave the field empty, unknown keys are
// ignored, a value of the wrong JSON type throws nlohmann::json::type_error. Writing emits
// every key in field order (use ordered_json to keep that order in the text).
void from_json(const nlohmann::json& j, NoteVariants& variant);
void from_json(const nlohmann::ordered_json& j, NoteVariants& variant);
void to_json(nlohmann::json& j, const NoteVariants& variant);
void to_json(nlohmann::ordered_json& j, const NoteVariants& variant);
