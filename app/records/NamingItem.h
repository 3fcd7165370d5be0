#pragma once
#include <string>

namespace engine {
class FieldVisitor;
}

// One entry of a naming convention: a note identifier (a Note's name, of any instrument) and
// the text shown for that note under the convention.
class NamingItem {
public:
    // The same names in the state dump and in the naming document.
    void Fields(engine::FieldVisitor& v);

    std::string name;
    std::string nameByConvention;

    bool operator==(const NamingItem&) const = default;
};
