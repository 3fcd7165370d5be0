#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class FieldVisitor;
}

// One entry of a naming convention: a note identifier (a Note's name, of any instrument) and
// the text shown for that note under the convention.
class NamingItem {
public:
    // The fields under their own names, for the state dump.
    void Fields(engine::FieldVisitor& v);

    std::string name;              // key "name"
    std::string nameByConvention;  // key "nameByConvention"

    bool operator==(const NamingItem&) const = default;
};

// Document mapping by exact key, with the same rules as NoteVariants.
void from_json(const nlohmann::json& j, NamingItem& item);
void from_json(const nlohmann::ordered_json& j, NamingItem& item);
void to_json(nlohmann::json& j, const NamingItem& item);
void to_json(nlohmann::ordered_json& j, const NamingItem& item);
