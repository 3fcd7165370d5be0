#include "engine/scene/JsonText.h"

#include <algorithm>

namespace engine {

namespace {

// Building and copying a document recurses along its nesting; deeper documents are refused
// rather than allowed to overflow the stack. Real scenes stay far below this.
constexpr size_t kMaxNesting = 512;

// The deepest nesting of arrays and objects in JSON text; brackets inside strings do not count.
size_t NestingDepth(std::string_view text) {
    size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

Result<Json> ParseJsonText(std::string_view text, const std::string& documentName) {
    if (NestingDepth(text) > kMaxNesting)
        return Failure{documentName + ": malformed JSON: nested deeper than " + std::to_string(kMaxNesting) +
                       " levels"};
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        return Failure{documentName + ": malformed JSON at byte " + std::to_string(e.byte) + ": " + e.what()};
    } catch (const Json::exception& e) {  // a number beyond a double's range, for one
        return Failure{documentName + ": malformed JSON: " + e.what()};
    }
}

}  // namespace engine
