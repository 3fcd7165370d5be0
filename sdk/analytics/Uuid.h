#pragma once
#include <string>
#include <string_view>

// Random identifiers in the UUID form (version 4, RFC 9562): "f47ac10b-58cc-4372-a567-0e02b2c3d479".
namespace Uuid {

// A new random identifier from the system's random source; safe on any thread and in a forked
// process.
std::string NewRandom();
// Whether a text has the UUID form (lower- or upper-case hexadecimal digits).
bool IsWellFormed(std::string_view text);

}  // namespace Uuid
