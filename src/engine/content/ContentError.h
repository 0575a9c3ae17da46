#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// A mistake in content. The message leads from the file over the object to the field.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
    ContentError(std::string_view place, const std::exception& cause)
        : std::runtime_error(std::string(place) + ": " + cause.what()) {}
};

/// Runs `work`; any error comes out as a `ContentError` with `place` in front.
template <class Work>
decltype(auto) Within(std::string_view place, Work&& work) {
    try {
        return work();
    } catch (const std::exception& error) {
        throw ContentError(place, error);
    }
}

} // namespace engine
