#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard Base64 (RFC 4648 alphabet with '+' and '/', '=' padding to a multiple of four).
namespace Base64 {
// Text that is not valid Base64.
class FormatError : public std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// The bytes that `text` encodes. Blanks, tabs and line breaks between the characters are
// skipped, as in wrapped Base64. Throws FormatError for a character outside the alphabet,
// missing or misplaced padding, or bits after the last byte that are not zero.
std::vector<std::uint8_t> Decode(std::string_view text);

// The padded Base64 text of `bytes`.
std::string Encode(std::span<const std::uint8_t> bytes);
}  // namespace Base64

}  // namespace engine
