#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace core {

/// Sorts in place, keeping the order of equals, without the buffer that the library's stable sort takes from the
/// heap: for the short lists sorted in every frame.
template <class T, class Less>
void StableSortInPlace(std::vector<T>& items, Less less) {
    for (auto at = items.begin(); at != items.end(); ++at)
        std::rotate(std::upper_bound(items.begin(), at, *at, less), at, std::next(at));
}

} // namespace core
