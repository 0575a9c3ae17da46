#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

// The names of a scoped enumeration's values, taken from the compiler so that no list is kept by hand.
// Works for values from -1 to 30.
namespace core {
namespace detail {

constexpr int FirstEnumValue = -1;
constexpr int EnumValueCount = 32;

template <auto Value>
constexpr std::string_view NameOfValue() {
    std::string_view text = __PRETTY_FUNCTION__;
    text.remove_prefix(text.find("Value = "));
    text = text.substr(0, text.find_first_of(";]"));
    // A value without a name is spelled as a cast of a number, or as a bare number.
    text.remove_prefix(text.find_last_of(":) ") + 1);
    return text[0] == '-' || (text[0] >= '0' && text[0] <= '9') ? std::string_view() : text;
}

template <class Enum, int... Indices>
constexpr std::array<std::string_view, EnumValueCount> NamesOf(std::integer_sequence<int, Indices...>) {
    return {NameOfValue<static_cast<Enum>(Indices + FirstEnumValue)>()...};
}

template <class Enum>
inline constexpr auto EnumNames = NamesOf<Enum>(std::make_integer_sequence<int, EnumValueCount>());

} // namespace detail

/// The value's name; empty when it has none.
template <class Enum>
constexpr std::string_view EnumName(Enum value) {
    const long long index = static_cast<long long>(value) - detail::FirstEnumValue;
    return index >= 0 && index < detail::EnumValueCount ? detail::EnumNames<Enum>[index] : std::string_view();
}

template <class Enum>
constexpr std::optional<Enum> ParseEnum(std::string_view name) {
    for (int i = 0; i < detail::EnumValueCount && !name.empty(); ++i)
        if (detail::EnumNames<Enum>[i] == name) return static_cast<Enum>(i + detail::FirstEnumValue);
    return std::nullopt;
}

} // namespace core
