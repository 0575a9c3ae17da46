/*
 * Resolves the textual links in content to objects and components, and keeps links right when a
 * tree is copied. `ReadLink` builds a picker for the wanted type, and `Follow` walks the tree and
 * offers objects to it. When a tree is cloned, `CloneMap` collects pairs of original and copy, is
 * sorted by `Seal`, and then answers `Relinked`. A link that leads nowhere, or to two equally near
 * targets, ends in a `ContentError`.
 */
#include "engine/scene/internal/Links.h"

#include "core/Text.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefabs.h"

#include <fmt/core.h>

#include <algorithm>

namespace engine {
namespace {

/// The shallowest pick at or below `scope`, leaving out the subtree `searched`.
Tracked* Shallowest(SceneObject& scope, const SceneObject* searched, std::string_view link, const LinkPicker& pick) {
    // Goes down level by level, so depth decides: a match among the children beats one among the
    // grandchildren, and only two matches on the same level are an error.
    for (std::vector<SceneObject*> level{&scope}, next; !level.empty(); level = std::exchange(next, {})) {
        Tracked* found = nullptr;
        const SceneObject* foundOn = nullptr;
        for (SceneObject* object : level) {
            // Skipping before the children are queued leaves out the whole subtree.
            if (object == searched) continue;
            for (int i = 0; i < object->ChildCount(); ++i) next.push_back(&object->Child(i));
            Tracked* picked = pick(*object);
            if (!picked) continue;
            if (found)
                throw ContentError(fmt::format("\"{}\" could be {} or {}", link, foundOn->Path(), object->Path()));
            found = picked;
            foundOn = object;
        }
        if (found) return found;
    }
    return nullptr;
}

/// Picks from an object that has the path's first name and, below it, the rest.
LinkPicker Along(std::string_view path, std::string_view link, const LinkPicker& pick) {
    // The returned function refers to `pick` without copying it, so `pick` must outlive it.
    return [path, link, &pick](SceneObject& object) -> Tracked* {
        const std::size_t slash = path.find('/');
        if (object.Name() != path.substr(0, slash)) return nullptr;
        if (slash == std::string_view::npos) return pick(object);
        const LinkPicker rest = Along(path.substr(slash + 1), link, pick);
        // The next name may be at any depth below, not just among the children: "Arm/Lamp" also
        // finds a Lamp inside a Hand inside the Arm. The object itself is excluded, so "Arm/Arm"
        // needs two objects.
        return Shallowest(object, nullptr, link,
                          [&](SceneObject& below) { return &below == &object ? nullptr : rest(below); });
    };
}

Tracked* Follow(std::string_view link, const ReadContext& context, const LinkPicker& pick) {
    if (link.starts_with('@')) {
        // The first name is the prefab's own, and the rest is looked up inside that prefab, not in
        // the tree that holds the link.
        const std::string_view path = link.substr(1);
        const Ref<SceneObject> prefab = Prefabs::Find(path.substr(0, path.find('/')));
        return prefab ? Along(path, link, pick)(*prefab) : nullptr;
    }
    SceneObject* own = context.Object;
    if (!own) return nullptr;
    if (link == ".") return pick(*own);
    if (link == "..") return own->Parent() ? pick(*own->Parent()) : nullptr;
    // "^" accepts an object of any name, so it finds the nearest one that has what is wanted.
    const LinkPicker matches = link == "^" ? pick : Along(link, link, pick);
    // Searches the object and what is below it, then widens to the parent, and so on up to the
    // root. Each round leaves out the subtree just searched, so a near match wins over a far one.
    // Other roots are not searched.
    for (SceneObject *scope = own, *searched = nullptr; scope; searched = std::exchange(scope, scope->Parent().Get()))
        if (Tracked* found = Shallowest(*scope, searched, link, matches)) return found;
    return nullptr;
}

} // namespace

Tracked& FollowLink(std::string_view link, const ReadContext& context, std::string_view wanted,
                    const LinkPicker& pick) {
    Tracked* found = Follow(link, context, pick);
    if (!found) throw ContentError(fmt::format("\"{}\" leads to no {}", link, wanted));
    return *found;
}

TrackedId detail::ReadLink(const Json& json, const ReadContext& context, bool (*accepts)(const Tracked&),
                           const std::type_info& type) {
    if (json.IsNull()) return {};
    const auto pick = [accepts](SceneObject& object) -> Tracked* {
        // The object is offered before its components, which are tried in their order; the first
        // that fits is taken.
        if (accepts(object)) return &object;
        for (const auto& component : object.Components())
            if (accepts(*component)) return component.get();
        return nullptr;
    };
    return FollowLink(json.AsString(), context, TypeName(type), pick).Id();
}

Json detail::WriteLink(TrackedId id) {
    Tracked* target = Tracked::Find(id);
    // A component is written as the path of its object, so reading it back picks by type again. An
    // id whose target is gone becomes null.
    if (const auto* component = dynamic_cast<Component*>(target)) return component->Object().Path();
    if (const auto* object = dynamic_cast<SceneObject*>(target)) return object->Path();
    return nullptr;
}

Tracked* detail::Relinked(TrackedId id, const CloneMap& map) {
    Tracked* original = Tracked::Find(id);
    Tracked* counterpart = map.Find(original);
    // A link within the copied tree moves to the copy; one that leads out of it keeps its target.
    return counterpart ? counterpart : original;
}

core::Lender<CloneMap>::Loan CloneMap::Borrow() {
    // One lender for each thread, as a lender serves one.
    thread_local core::Lender<CloneMap> maps;
    return maps.Borrow();
}

void CloneMap::Seal() {
    std::sort(pairs.begin(), pairs.end(),
              [](const auto& one, const auto& other) { return std::less<const Tracked*>()(one.first, other.first); });
}

Tracked* CloneMap::Find(const Tracked* original) const {
    const auto found = std::lower_bound(pairs.begin(), pairs.end(), original, [](const auto& pair, const Tracked* key) {
        return std::less<const Tracked*>()(pair.first, key);
    });
    return found != pairs.end() && found->first == original ? found->second : nullptr;
}

} // namespace engine
