#include "app/common/Extensions.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Split.h"

namespace {

// The white space that may surround a number: blank, tab, line feed, vertical tab, form feed
// and carriage return.
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimWhiteSpace(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

int32_t Extensions::ParseInt32(std::string_view text) {
    std::string_view number = TrimWhiteSpace(text);
    // from_chars takes a minus sign but no plus sign.
    if (number.size() > 1 && number.front() == '+' && number[1] != '-') number.remove_prefix(1);
    int32_t value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value, 10);
    bool whole = !number.empty() && end == number.data() + number.size();
    if (whole && error == std::errc::result_out_of_range)
        throw std::out_of_range("'" + std::string(text) + "' lies outside the 32-bit integer range");
    if (!whole || error != std::errc{})
        throw std::invalid_argument("'" + std::string(text) + "' is not a decimal integer");
    return value;
}

bool Extensions::EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::vector<int32_t> Extensions::ToIntArray(std::string_view value) {
    std::vector<int32_t> out;
    for (std::string_view piece : engine::Split(value, ' ')) out.push_back(ParseInt32(piece));
    return out;
}

std::vector<int32_t> Extensions::ToIntArray(const std::vector<char>& value) {
    std::vector<int32_t> out;
    out.reserve(value.size());
    for (char c : value) out.push_back(c >= '0' && c <= '9' ? c - '0' : -1);
    return out;
}
