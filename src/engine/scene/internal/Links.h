#pragma once

#include "core/Recycling.h"

#include "engine/scene/SceneObject.h"

#include <functional>

namespace engine {

/// From each object and component of a tree to its counterpart in a copy.
///
/// Filled while the tree is copied, then sorted once for look-ups. A character's copy has hundreds of entries and is
/// made whenever someone respawns, so one map is kept, with its room, and lent to each copy in turn.
class CloneMap {
public:
    /// Lends a map that keeps its room for the next copy once given back; the borrower clears it.
    static core::Lender<CloneMap>::Loan Borrow();
    void Clear() { pairs.clear(); }

    /// Notes that `copy` stands for `original`; each original once.
    void Add(const Tracked& original, Tracked& copy) { pairs.emplace_back(&original, &copy); }
    /// Ends the adding; `Find` works from here on.
    void Seal();
    /// The counterpart of `original`, or null when the copied tree did not hold it.
    Tracked* Find(const Tracked* original) const;

private:
    std::vector<std::pair<const Tracked*, Tracked*>> pairs;
};

/// Picks what a link wants from an object: the object, one of its components, or null when it has nothing suitable.
using LinkPicker = std::function<Tracked*(SceneObject&)>;

/// Follows a link as docs/content.md describes. `wanted` is for the message of the `ContentError` it may throw.
Tracked& FollowLink(std::string_view link, const ReadContext& context, std::string_view wanted, const LinkPicker& pick);

} // namespace engine
