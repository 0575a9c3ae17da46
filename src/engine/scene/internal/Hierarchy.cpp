/*
 * Builds, copies, activates and destroys trees of scene objects. A tree is put together or cloned
 * without hooks, `Adopt` makes it live, and `RefreshFlags` followed by `Sync` turns its switches
 * into hook calls. Destruction has two stages: `Doom` only notes the target, and `DestroyDoomed`
 * later runs the hooks and frees the memory. `Version` goes up as live trees change, and `Sync`
 * tells the scheduler which components are running.
 */
#include "engine/scene/internal/Hierarchy.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeInfo.h"
#include "engine/scene/internal/Links.h"
#include "engine/scene/internal/WorldState.h"

#include <algorithm>

namespace engine {

Hierarchy& Hierarchy::Current() {
    return World::Current().Internals().Objects;
}

Hierarchy::Tree Hierarchy::Make(std::string name, std::size_t components) {
    // The transform is attached here, before other components, so every object has exactly this
    // one from the start and `CloneInto` must not attach a second.
    static const TypeTable& transformType = Types::Of(typeid(Transform));
    Tree object(new SceneObject(std::move(name)));
    object->components.reserve(components);
    object->transform = &static_cast<Transform&>(Attach(transformType, *object));
    return object;
}

SceneObject& Hierarchy::Attach(Tree child, SceneObject& parent) {
    child->parent = &parent;
    child->transform->Invalidate();
    return *parent.children.emplace_back(std::move(child));
}

Component& Hierarchy::Attach(const TypeTable& type, SceneObject& object) {
    if (!type.Create) throw std::logic_error(std::string(type.Name) + " is abstract");
    Component& component = *object.components.emplace_back(type.Create());
    component.object = &object;
    component.type = &type;
    return component;
}

// Copies depth first and notes each object and component in `map`. Doomed children are left out.
// Links still lead to the originals until `Clone` relinks them.
Hierarchy::Tree Hierarchy::CloneInto(const SceneObject& original, CloneMap& map) {
    Tree copy = Make(original.name, original.components.size());
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->activeSelf = original.activeSelf;
    map.Add(original, *copy);
    copy->children.reserve(original.children.size());
    for (const auto& component : original.components) {
        // `Make` has already given the copy its transform, so that one is filled in rather than
        // attached again.
        Component& twin = component.get() == original.transform ? *copy->transform : Attach(*component->type, *copy);
        for (const auto& field : component->type->Fields) field->Copy(component.get(), &twin);
        map.Add(*component, twin);
    }
    for (const Tree& child : original.children)
        if (!child->doomed) Attach(CloneInto(*child, map), *copy);
    return copy;
}

Hierarchy::Tree Hierarchy::Clone(const SceneObject& original) {
    const auto map = CloneMap::Borrow();
    map->Clear();
    Tree copy = CloneInto(original, *map);
    // Relinking waits for the whole tree, because a field may refer to a part that is copied later
    // than the component holding it.
    map->Seal();
    copy->Visit(Search::IncludeInactive, [&](SceneObject& object) {
        for (const auto& component : object.components) component->type->Relink(component.get(), *map);
        return false;
    });
    return copy;
}

SceneObject& Hierarchy::Adopt(Tree tree, SceneObject* parent) {
    ++Version;
    tree->Visit(Search::IncludeInactive, [&](SceneObject& object) {
        object.live = !parent || parent->live;
        return false;
    });
    if (parent) return Attach(std::move(tree), *parent);
    tree->parent = nullptr;
    tree->transform->Invalidate();
    return *Roots.emplace_back(std::move(tree));
}

// Every root is live and has its flags before the first hook runs, so hooks can find the whole
// scene whatever the order of its roots.
void Hierarchy::AdoptScene(Tree scene) {
    std::vector<Component*> changed;
    for (Tree& root : scene->children) RefreshFlags(Adopt(std::move(root), nullptr), changed);
    for (Component* component : changed) Sync(*component);
}

std::vector<Hierarchy::Tree>& Hierarchy::SiblingsOf(const SceneObject& object) {
    return object.parent ? object.parent->children : Roots;
}

// Hands over ownership, so dropping the result destroys the tree. The object's parent pointer is
// left as it was, which lets `Reorder` find the same siblings again.
Hierarchy::Tree Hierarchy::Detach(SceneObject& object) {
    ++Version;
    std::vector<Tree>& siblings = SiblingsOf(object);
    const auto place = siblings.begin() + object.SiblingIndex();
    Tree tree = std::move(*place);
    siblings.erase(place);
    return tree;
}

void Hierarchy::Move(SceneObject& object, SceneObject* parent) {
    // Read before detaching, while `Root` still leads to the old tree. A child of a kept root
    // stays kept when it becomes a root itself; under a parent the flag is cleared, as `DoomScene`
    // looks at roots alone.
    object.kept = object.Root().kept && !parent;
    Adopt(Detach(object), parent);
}

void Hierarchy::Reorder(SceneObject& object, int index) {
    Tree tree = Detach(object);
    std::vector<Tree>& siblings = SiblingsOf(object);
    // The index counts without the object itself: among three siblings, index 10 is clamped to 2
    // and puts it last.
    siblings.insert(siblings.begin() + Clamp(index, 0, static_cast<int>(siblings.size())), std::move(tree));
}

void Hierarchy::RefreshFlags(SceneObject& object, std::vector<Component*>& changed) {
    const bool active = object.live && object.activeSelf && (!object.parent || object.parent->active);
    // Children depend on this object only through its active flag, so an unchanged flag means
    // nothing below needs a visit.
    if (active == object.active) return;
    object.active = active;
    for (const auto& component : object.components) changed.push_back(component.get());
    for (const Tree& child : object.children) RefreshFlags(*child, changed);
}

void Hierarchy::CollectComponents(const SceneObject& object, std::vector<Component*>& into) {
    for (const auto& component : object.components) into.push_back(component.get());
    for (const Tree& child : object.children) CollectComponents(*child, into);
}

void Hierarchy::Activate(SceneObject& object) {
    ++Version;
    // Nothing is deleted before the frame's end, so these stay valid whatever the hooks do. The hooks may activate
    // other trees, each with a list of its own.
    const auto changed = componentLists.Borrow();
    changed->clear();
    RefreshFlags(object, *changed);
    // Routines end when their object goes inactive, before any disable hook runs. Switching off a
    // single component goes through `Sync` alone and leaves its routines going.
    if (!object.active)
        for (Component* component : *changed) component->StopAllRoutines();
    for (Component* component : *changed) Sync(*component);
}

// Calls the hooks that lead from the component's last state to the present one, and does nothing
// if they agree. `OnCreate` waits until the object is first active and runs once, even for a
// component that is not enabled.
void Hierarchy::Sync(Component& component) {
    if (component.object->active && !component.created && !component.destroyed) {
        component.created = true;
        Scheduler::Run(component, &Component::OnCreate);
    }
    // Worked out after `OnCreate`, which may have switched the component or its object.
    const bool running = component.object->active && component.enabled && !component.destroyed;
    if (running == component.running) return;
    ++Version;
    // Set before the hook runs, so that a nested `Sync` from inside the hook finds the new state
    // and does not call it twice.
    component.running = running;
    Scheduler::Current().Relist(component);
    Scheduler::Run(component, running ? &Component::OnEnable : &Component::OnDisable);
}

void Hierarchy::Doom(SceneObject& object) {
    if (!object.live) throw std::logic_error("the template " + object.name + " cannot be destroyed");
    // An object doomed twice is listed once.
    if (!std::exchange(object.doomed, true)) doomedObjects.emplace_back(object);
}

void Hierarchy::DoomScene() {
    for (const Tree& root : Roots)
        if (!root->kept) Doom(*root);
}

void Hierarchy::DoomEverything() {
    for (const Tree& root : Roots) Doom(*root);
}

void Hierarchy::Retire(Component& component) {
    // Setting the flag first makes `Sync` treat the component as stopped, so `OnDisable` comes
    // before `OnDestroy`. It also keeps a component that was doomed both by itself and with its
    // object from getting its hooks twice. One that was never created gets no `OnDestroy`.
    if (std::exchange(component.destroyed, true)) return;
    Sync(component);
    if (component.created) Scheduler::Run(component, &Component::OnDestroy);
    component.StopAllRoutines();
}

void Hierarchy::DestroyDoomed() {
    // Destruction hooks may doom more. Everything doomed together can still be reached from those hooks.
    while (!doomedObjects.empty() || !doomedComponents.empty()) {
        std::vector<Ref<SceneObject>>& objects = destroyedObjects;
        std::vector<Ref<Component>>& components = destroyedComponents;
        // The swap leaves the doomed lists empty for the hooks to add to while these are walked;
        // the outer loop then takes the additions as its next batch.
        objects.swap(doomedObjects);
        components.swap(doomedComponents);
        for (const Ref<Component>& component : components)
            if (component) Retire(*component);
        // The second round retires whatever the hooks of the first added to these trees.
        const auto parts = componentLists.Borrow();
        for (int round = 0; round < 2; ++round)
            for (const Ref<SceneObject>& object : objects) {
                if (!object) continue;
                parts->clear();
                CollectComponents(*object, *parts);
                for (Component* part : *parts) Retire(*part);
            }

        // Memory is freed only after all hooks of the batch have run.
        for (const Ref<Component>& component : components) {
            if (!component) continue;
            const Component* retired = component.Get();
            std::erase_if(retired->object->components, [&](const auto& own) { return own.get() == retired; });
            ++Version;
        }
        for (const Ref<SceneObject>& object : objects)
            if (object) Detach(*object);
        objects.clear();
        components.clear();
    }
}

void Hierarchy::RunQuitHooks() {
    for (Component* component : Scenes::detail::FindAll(&SceneObject::Is<Component>, Search::ActiveOnly))
        Scheduler::Run(*component, &Component::OnQuit);
}

} // namespace engine
