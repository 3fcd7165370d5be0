#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Result.h"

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

    // A failure that says what is wrong for a malformed path.
    static Result<DumpPath> Parse(std::string_view text);
    // The value at the path (never null), or a failure that names the first step that finds
    // nothing: "nothing at objects[Canvas/Play].components".
    Result<const Json*> Find(const Json& root) const;
    const std::vector<Step>& Steps() const { return steps; }

private:
    std::vector<Step> steps;
};

}  // namespace engine
