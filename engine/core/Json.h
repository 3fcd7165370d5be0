#pragma once
#include <nlohmann/json.hpp>

namespace engine {

// Documents keep their key order (scene files are written by hand and dumps are read by
// people), so the engine uses the order-preserving flavour throughout.
using Json = nlohmann::ordered_json;

}  // namespace engine
