#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

// A dotted path into a state dump: keys separated by '.', "[3]" for a list item and
// "[Canvas/TopBar/Play]" for the item of a list whose "path" (or "object") is that text:
//     objects[Canvas/TopBar/Play].components.Image.sprite
class DumpPath {
public:
    struct Step {
        enum class Kind { Key, Index, Match } kind;
        std::string text;
        size_t index = 0;
    };

    // nullopt (and a message) for a malformed path.
    static std::optional<DumpPath> Parse(std::string_view text, std::string* error = nullptr);
    // The value at the path, or null if some step finds nothing; `missing` names that step.
    const Json* Find(const Json& root, std::string* missing = nullptr) const;
    const std::vector<Step>& Steps() const { return steps; }

private:
    std::vector<Step> steps;
};

}  // namespace engine
