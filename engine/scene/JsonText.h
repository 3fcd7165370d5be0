#pragma once
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Result.h"

namespace engine {

// Parses the text of a JSON document. A malformed text fails with one line that names the
// document and the position ("Scenes/Main: malformed JSON at byte 12: ..."); so does a text
// nested too deeply to walk safely. Safe to call off the main thread.
Result<Json> ParseJsonText(std::string_view text, const std::string& documentName);

}  // namespace engine
