#pragma once

#include <any>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace network {

/// The values of a remote call or an instantiation. Each keeps its exact type; an empty one stands for null.
using Arguments = std::vector<std::any>;

/// Copies values into a list. Text of any kind becomes `std::string`.
template <class... Values>
Arguments MakeArguments(const Values&... values) {
    [[maybe_unused]] const auto copy = []<class T>(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::any(std::string(value));
        } else {
            static_assert(!std::is_pointer_v<T> && !std::is_enum_v<T>, "Send a value; cast an enumeration to a number");
            return std::any(value);
        }
    };
    Arguments list;
    list.reserve(sizeof...(values));
    (list.push_back(copy(values)), ...);
    return list;
}

} // namespace network
