#pragma once
#include <concepts>
#include <cstdint>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Vector.h"

// The value names of an enumeration, for Extensions::ToEnum. The enumeration's owner
// specializes it next to the enumeration:
//
//     template <>
//     constexpr auto EnumNames<Scenes>() {
//         return std::to_array<EnumName<Scenes>>({{Scenes::InitScene, "InitScene"},
//                                                 {Scenes::MainScene, "MainScene"}});
//     }
template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

template <class E>
constexpr auto EnumNames();

// An element of a list of strings for ToIntArray: a text, or an optional text whose absence
// reads as 0.
template <class S>
concept IntArrayText = std::convertible_to<const S&, std::string_view> && !std::is_pointer_v<std::decay_t<S>>;
template <class S>
concept OptionalIntArrayText =
    IntArrayText<typename S::value_type> && std::same_as<S, std::optional<typename S::value_type>>;
template <class S>
concept IntArrayElement = IntArrayText<S> || OptionalIntArrayText<S>;
template <class L>
concept IntArrayList = std::ranges::input_range<L> && IntArrayElement<std::ranges::range_value_t<L>>;

// Conversions of text to enumeration values and integer arrays, and copies of vectors with
// components replaced. Conversion errors are thrown to the caller: std::invalid_argument for
// text that is no such value, std::out_of_range for a number outside the 32-bit range.
class Extensions {
public:
    // The value of E that `value` names, letter case ignored.
    template <class E>
    static E ToEnum(std::string_view value);

    // The text cut at every single blank (two blanks in a row leave an empty piece between
    // them), each piece read as a decimal 32-bit integer with an optional sign and optional
    // surrounding white space. An empty piece is an error, so is an empty text.
    static std::vector<int32_t> ToIntArray(std::string_view value);

    // Element i of the list read as a decimal 32-bit integer (optional sign, optional
    // surrounding white space); an absent element (an empty std::optional) gives 0.
    template <IntArrayList List>
    static std::vector<int32_t> ToIntArray(const List& value);

    // Element i is the numeric value of character i: the digits '0' to '9' give 0 to 9, any
    // other character, having no numeric value, gives -1. The characters are single bytes,
    // among which the decimal digits are the only ones with a numeric value.
    static std::vector<int32_t> ToIntArray(const std::vector<char>& value);

    static constexpr engine::Vec3 SetX(engine::Vec3 aVec, float aXValue) { return {aXValue, aVec.y, aVec.z}; }
    static constexpr engine::Vec2 SetX(engine::Vec2 aVec, float aXValue) { return {aXValue, aVec.y}; }
    static constexpr engine::Vec2 SetY(engine::Vec2 aVec, float aYValue) { return {aVec.x, aYValue}; }
    static constexpr engine::Vec3 SetXY(engine::Vec3 aVec, engine::Vec2 aXYValues) {
        return {aXYValues.x, aXYValues.y, aVec.z};
    }
    static constexpr engine::Vec3 WithZ(engine::Vec2 aVec, float aZValue) { return {aVec.x, aVec.y, aZValue}; }

private:
    // One decimal 32-bit integer: optional white space, an optional sign, digits, optional
    // white space.
    static int32_t ParseInt32(std::string_view text);
    static bool EqualsIgnoringCase(std::string_view a, std::string_view b);
};

template <class E>
E Extensions::ToEnum(std::string_view value) {
    static_assert(std::is_enum_v<E>, "ToEnum converts to an enumeration");
    for (const auto& entry : EnumNames<E>())
        if (EqualsIgnoringCase(entry.name, value)) return entry.value;
    throw std::invalid_argument("'" + std::string(value) + "' names no value of the enumeration");
}

template <IntArrayList List>
std::vector<int32_t> Extensions::ToIntArray(const List& value) {
    using Element = std::ranges::range_value_t<List>;
    std::vector<int32_t> out;
    for (const auto& element : value) {
        if constexpr (IntArrayText<Element>)
            out.push_back(ParseInt32(element));
        else
            out.push_back(element ? ParseInt32(*element) : 0);
    }
    return out;
}
