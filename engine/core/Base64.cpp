#include "engine/core/Base64.h"

#include <sodium.h>

#include <algorithm>

namespace engine {

namespace {

constexpr const char* SKIPPED_CHARACTERS = " \t\r\n";

bool IsSkipped(char c) { return c != '\0' && std::string_view(SKIPPED_CHARACTERS).find(c) != std::string_view::npos; }

bool IsBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
           c == '=';
}

[[noreturn]] void ThrowBadCharacter(std::string_view text, std::size_t position) {
    static constexpr char HEX[] = "0123456789abcdef";
    auto byte = static_cast<unsigned char>(text[position]);
    throw Base64::FormatError(std::string("Base64: invalid character 0x") + HEX[byte >> 4] + HEX[byte & 15] +
                              " at position " + std::to_string(position));
}

}  // namespace

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
    // libsodium reports where decoding stopped but not why; a foreign character gets its own
    // message. The NUL check also matters for libsodium, which would take NUL as skippable.
    auto bad = std::find_if(text.begin(), text.end(), [](char c) { return !IsBase64Character(c) && !IsSkipped(c); });
    if (bad != text.end()) ThrowBadCharacter(text, static_cast<std::size_t>(bad - text.begin()));

    std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 3);
    std::size_t length = 0;
    const char* end = nullptr;
    int result = sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), SKIPPED_CHARACTERS, &length,
                                   &end, sodium_base64_VARIANT_ORIGINAL);
    if (result != 0 || end != text.data() + text.size()) {
        throw FormatError("Base64: the text has a wrong length or misplaced padding");
    }
    bytes.resize(length);
    return bytes;
}

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    // The encoded length counts the terminating NUL that libsodium writes.
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.pop_back();
    return text;
}

}  // namespace engine
