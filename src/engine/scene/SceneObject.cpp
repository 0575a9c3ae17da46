/*
 * Holds the tree structure, the searches and the switches of scene objects. Each object owns its
 * children and components, while changes that affect the running world, such as activation, moves
 * and destruction, go through the current `Hierarchy`. The searches below an object are built on
 * `Visit`, except `Find`, which walks level by level. Templates share this code but have `live`
 * unset, so several methods test that flag before they turn to the hierarchy.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Transform.h"
#include "engine/scene/TypeInfo.h"
#include "engine/scene/internal/WorldState.h"

#include <algorithm>

namespace engine {

SceneObject::SceneObject(std::string name) : name(std::move(name)) {}

SceneObject::~SceneObject() {
    Untrack();
}

Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
    Hierarchy& objects = Hierarchy::Current();
    SceneObject& object = objects.Adopt(Hierarchy::Make(std::move(name)), parent.Get());
    if (parent) object.layer = parent->layer;
    objects.Activate(object);
    return object;
}

std::string SceneObject::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

void SceneObject::SetLayerOfTree(int value) {
    SetLayer(value);
    for (const auto& child : children) child->SetLayerOfTree(value);
}

void SceneObject::SetActive(bool value) {
    // Setting the same value again does nothing. A template only records its switch; on a live
    // object `Activate` is called for switching off as well as on.
    if (std::exchange(activeSelf, value) != value && live) Hierarchy::Current().Activate(*this);
}

SceneObject& SceneObject::Root() {
    return parent ? parent->Root() : *this;
}

SceneObject& SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) throw std::out_of_range(fmt::format("{} has no child {}", name, index));
    return *children[index];
}

std::vector<Ref<SceneObject>> SceneObject::Children() const {
    std::vector<Ref<SceneObject>> snapshot;
    for (const auto& child : children) snapshot.emplace_back(*child);
    return snapshot;
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

void SceneObject::SetParent(Ref<SceneObject> newParent, bool keepWorldPose) {
    // The `IsWithin` test keeps the tree free of cycles, without which the walks up through
    // `parent` would not end.
    if (!live || (newParent && (!newParent->live || newParent->IsWithin(*this))))
        throw std::logic_error(name + " cannot be moved into itself, nor into or out of a template");
    if (newParent == parent) return;
    // Read before the move, because afterwards the world values would follow from the new parent.
    const Vec3 position = transform->Position();
    const Quat rotation = transform->Rotation();
    const Vec3 scale = transform->Scale();
    Hierarchy::Current().Move(*this, newParent.Get());
    if (keepWorldPose) {
        transform->SetPosition(position);
        transform->SetRotation(rotation);
        // There is no setter for world scale here, so the local one is derived: a world scale of 6
        // under a parent scaled by 2 becomes 3. `parent` is already the new one.
        transform->SetLocalScale(parent ? scale / parent->transform->Scale() : scale);
    }
    // Comes after the pose is restored, so that hooks run by a change of activity see the object
    // in its final place.
    Hierarchy::Current().Activate(*this);
}

int SceneObject::SiblingIndex() const {
    // The root of a template has no sibling list to search.
    if (!parent && !live) return 0;
    const auto& siblings = Hierarchy::Current().SiblingsOf(*this);
    const auto own = std::find_if(siblings.begin(), siblings.end(), [&](const auto& one) { return one.get() == this; });
    return static_cast<int>(own - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    if (parent || live) Hierarchy::Current().Reorder(*this, index);
}

// The queue makes this breadth first, and it is walked by index because it grows during the loop.
// For "Panel/Title" the nearest "Panel" is searched for "Title"; if that fails, the walk goes on
// to the next "Panel". This object itself is never a match.
Ref<SceneObject> SceneObject::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    std::vector<const SceneObject*> queue{this};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (const auto& child : queue[i]->children) {
            queue.push_back(child.get());
            if (child->name != path.substr(0, slash)) continue;
            if (slash == std::string_view::npos) return *child;
            if (const Ref<SceneObject> found = child->Find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

// The starting object is visited without a look at its own switch, so callers that care must test
// it first. A child that is switched off hides its whole subtree from an `ActiveOnly` search.
bool SceneObject::Visit(Search search, const std::function<bool(SceneObject&)>& visit) {
    if (visit(*this)) return true;
    for (const auto& child : children)
        if ((child->activeSelf || search == Search::IncludeInactive) && child->Visit(search, visit)) return true;
    return false;
}

Component& SceneObject::Add(const TypeTable& type) {
    Component& component = Hierarchy::Attach(type, *this);
    ++Hierarchy::Current().Version;
    Hierarchy::Current().Sync(component);
    return component;
}

// `Add<T>` casts the result to `T` unchecked, so the table found here must be the one that creates
// that type.
Component& SceneObject::Add(const std::type_info& type) {
    return Add(Types::Of(type));
}

Component* SceneObject::FirstOwn(Filter filter) const {
    for (const auto& component : components)
        if (filter(*component)) return component.get();
    return nullptr;
}

Component* SceneObject::FirstBelow(Filter filter, Search search) {
    Component* found = nullptr;
    Visit(search, [&](SceneObject& object) { return (found = object.FirstOwn(filter)) != nullptr; });
    return found;
}

Component* SceneObject::FirstAbove(Filter filter) const {
    Component* own = FirstOwn(filter);
    // Gives the own match, or null at the root; otherwise the parent is asked.
    return own || !parent ? own : parent->FirstAbove(filter);
}

std::vector<Component*> SceneObject::AllOwn(Filter filter) const {
    std::vector<Component*> found;
    for (const auto& component : components)
        if (filter(*component)) found.push_back(component.get());
    return found;
}

std::vector<Component*> SceneObject::AllBelow(Filter filter, Search search) {
    std::vector<Component*> found;
    Visit(search, [&](SceneObject& object) {
        for (const auto& component : object.components)
            if (filter(*component)) found.push_back(component.get());
        return false;
    });
    return found;
}

void SceneObject::Destroy() {
    Hierarchy::Current().Doom(*this);
}

void SceneObject::DestroyAfter(float seconds) {
    // Hosted by the transform, which `DestroyComponent` refuses to remove. Its type table must
    // hold an action "Destroy" without arguments, or this throws.
    transform->InvokeAfter("Destroy", seconds);
}

void SceneObject::DestroyChildren() {
    // Walks the list itself and not a snapshot, so it relies on `Destroy` leaving `children`
    // unchanged until later.
    for (const auto& child : children) child->Destroy();
}

bool SceneObject::IsDoomed() const {
    return doomed || (parent && parent->IsDoomed());
}

void SceneObject::KeepAcrossScenes() {
    Root().kept = true;
}

} // namespace engine
