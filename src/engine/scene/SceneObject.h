#pragma once

#include "core/Recycling.h"
#include "engine/content/Codec.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Transform;
class TypeTable;

/// Whether a search also looks at objects that are switched off.
enum class Search { ActiveOnly, IncludeInactive };

/// A named node of the scene tree with a transform and components. Templates are scene objects that are not live.
/// Searches go depth first in child order, and give an empty handle when they find nothing.
class SceneObject final : public Tracked {
public:
    /// A new, empty, live object.
    static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = {});
    ~SceneObject() override;

    // Objects come and go all through play, with every shot's mark; their memory is recycled.
    static void* operator new(std::size_t size) { return core::Recycling::Take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { core::Recycling::Give(block, size); }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// The names from the root down, joined by "/".
    std::string Path() const;

    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }

    /// From 0 to 31.
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value & 31; }
    void SetLayerOfTree(int value);

    /// The object's own switch.
    bool IsActiveSelf() const { return activeSelf; }
    /// Live, and switched on together with all its ancestors.
    bool IsActive() const { return active; }
    void SetActive(bool value);

    Transform& GetTransform() const { return *transform; }

    Ref<SceneObject> Parent() const { return parent; }
    SceneObject& Root();
    int ChildCount() const { return static_cast<int>(children.size()); }
    /// Throws for an index out of range.
    SceneObject& Child(int index) const;
    /// A snapshot, safe to walk while the tree changes.
    std::vector<Ref<SceneObject>> Children() const;
    /// True for `ancestor` itself too.
    bool IsWithin(const SceneObject& ancestor) const;
    /// Becomes the last child, or a root. Keeps either its place in the world or its local values.
    void SetParent(Ref<SceneObject> newParent, bool keepWorldPose = true);
    int SiblingIndex() const;
    /// The index is clamped.
    void SetSiblingIndex(int index);

    /// The shallowest descendant of that name, active or not. Each further name of "Panel/Title" is searched likewise.
    Ref<SceneObject> Find(std::string_view path) const;

    /// Calls `visit` for this object and its descendants until it returns true. It must not change the tree.
    bool Visit(Search search, const std::function<bool(SceneObject&)>& visit);

    /// In the order they were added; the transform is the first.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    /// Adds a component and, on an active object, runs its creation hook.
    Component& Add(const TypeTable& type);
    template <class T>
    Ref<T> Add() {
        return static_cast<T&>(Add(typeid(T)));
    }

    /// The first component that is a `T`.
    template <class T>
    Ref<T> Get() const {
        return static_cast<T*>(FirstOwn(&Is<T>));
    }
    template <class T>
    std::vector<Ref<T>> GetAll() const {
        return Typed<T>(AllOwn(&Is<T>));
    }
    /// On this object, whether active or not, or on a descendant.
    template <class T>
    Ref<T> GetInChildren(Search search = Search::ActiveOnly) {
        return static_cast<T*>(FirstBelow(&Is<T>, search));
    }
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Search search = Search::ActiveOnly) {
        return Typed<T>(AllBelow(&Is<T>, search));
    }
    /// On this object or an ancestor.
    template <class T>
    Ref<T> GetInParent() const {
        return static_cast<T*>(FirstAbove(&Is<T>));
    }

    /// Destroys this object and its descendants at the end of the frame.
    void Destroy();
    /// The same after that many seconds of game time.
    void DestroyAfter(float seconds);
    void DestroyChildren();
    /// True from `Destroy` on it or an ancestor until the frame's end.
    bool IsDoomed() const;

    /// Lets this object's tree survive scene loads.
    void KeepAcrossScenes();

    using Filter = bool (*)(const Component&);
    template <class T>
    static bool Is(const Component& component) {
        if constexpr (std::is_same_v<T, Component>)
            return true;
        else
            return dynamic_cast<const T*>(&component) != nullptr;
    }
    template <class T>
    static std::vector<Ref<T>> Typed(const std::vector<Component*>& found) {
        std::vector<Ref<T>> typed;
        for (Component* component : found) typed.emplace_back(static_cast<T*>(component));
        return typed;
    }

private:
    friend class Hierarchy;
    friend class Transform;

    explicit SceneObject(std::string name);

    Component& Add(const std::type_info& type);
    Component* FirstOwn(Filter filter) const;
    Component* FirstBelow(Filter filter, Search search);
    Component* FirstAbove(Filter filter) const;
    std::vector<Component*> AllOwn(Filter filter) const;
    std::vector<Component*> AllBelow(Filter filter, Search search);

    std::string name;
    std::string tag;
    int layer = 0;
    bool activeSelf = true;
    bool active = false;
    bool live = false;
    bool doomed = false;
    bool kept = false;
    SceneObject* parent = nullptr;
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
};

} // namespace engine
