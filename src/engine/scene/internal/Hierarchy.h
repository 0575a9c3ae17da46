#pragma once

#include "core/Recycling.h"
#include "engine/scene/Component.h"

#include <map>

namespace engine {

/// Owns the live trees and the templates, and takes objects and components through their lives.
class Hierarchy {
public:
    using Tree = std::unique_ptr<SceneObject>;

    static Hierarchy& Current();

    // Building a tree that is not live yet. No hook runs.
    /// With room for `components`, its transform included.
    static Tree Make(std::string name, std::size_t components = 1);
    static SceneObject& Attach(Tree child, SceneObject& parent);
    static Component& Attach(const TypeTable& type, SceneObject& object);
    static Tree Clone(const SceneObject& original);
    static void RunLoadedHook(Component& component) { component.OnLoaded(); }

    /// Makes a tree live, without running hooks; `Activate` follows.
    SceneObject& Adopt(Tree tree, SceneObject* parent);
    /// Makes the children of `scene` live roots and runs their hooks.
    void AdoptScene(Tree scene);
    void Move(SceneObject& object, SceneObject* parent);
    void Reorder(SceneObject& object, int index);
    std::vector<Tree>& SiblingsOf(const SceneObject& object);

    /// Brings the tree's active flags and then its components in line with their switches.
    void Activate(SceneObject& object);
    void Sync(Component& component);

    void Doom(SceneObject& object);
    void Doom(Component& component) { doomedComponents.emplace_back(component); }
    void DoomScene();
    void DoomEverything();
    void DestroyDoomed();
    void RunQuitHooks();

    std::vector<Tree> Roots;
    std::map<std::string, Tree, std::less<>> Templates;
    std::uint64_t Version = 0;

private:
    static Tree CloneInto(const SceneObject& original, CloneMap& map);
    static void RefreshFlags(SceneObject& object, std::vector<Component*>& changed);
    static void CollectComponents(const SceneObject& object, std::vector<Component*>& into);
    Tree Detach(SceneObject& object);
    void Retire(Component& component);

    std::vector<Ref<SceneObject>> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
    // What each round of destruction works through, kept with its room for the next frame's.
    std::vector<Ref<SceneObject>> destroyedObjects;
    std::vector<Ref<Component>> destroyedComponents;
    core::Lender<std::vector<Component*>> componentLists;
};

} // namespace engine
