#pragma once

#include "core/Recycling.h"

#include "engine/scene/SceneObject.h"

#include <functional>
#include <unordered_map>

namespace engine {

/// From each object and component of a tree to its counterpart in a copy.
class CloneMap {
public:
    // Made for every copy, shots' marks among them, so its entries come from recycled blocks.
    std::unordered_map<const Tracked*, Tracked*, std::hash<const Tracked*>, std::equal_to<const Tracked*>,
                       core::RecyclingAllocator<std::pair<const Tracked* const, Tracked*>>>
        Counterparts;
};

/// Picks what a link wants from an object: the object, one of its components, or null when it has nothing suitable.
using LinkPicker = std::function<Tracked*(SceneObject&)>;

/// Follows a link as docs/content.md describes. `wanted` is for the message of the `ContentError` it may throw.
Tracked& FollowLink(std::string_view link, const ReadContext& context, std::string_view wanted, const LinkPicker& pick);

} // namespace engine
