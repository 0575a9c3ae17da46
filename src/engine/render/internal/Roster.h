#pragma once

#include <vector>

namespace engine {

/// The running components of a type, in the order they were enabled. Each adds and removes itself.
template <class T>
std::vector<T*>& Roster() {
    static std::vector<T*> running;
    return running;
}

} // namespace engine
