#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// A scene being built over several frames. It is done once the scene is active, or when it failed or was replaced.
class SceneLoad : public Operation {
public:
    /// While false, the finished scene waits and the progress stays at 0.9.
    bool AllowActivation = true;

    /// Resumes when the scene is ready to take over: the last frame that the current scene sees.
    Wait WhenBuilt() const {
        return Until([this] { return Progress() >= ProgressWhenBuilt; });
    }

    static constexpr float ProgressWhenBuilt = 0.9f;
};

/// The current scene: loading another, and searching what is live. Searches go through the roots in the order they
/// were made, objects kept from earlier scenes first.
namespace Scenes {

/// Replaces the scene before the next frame. A later request replaces this one.
/// An unknown or broken scene is logged and the current one stays.
void Load(std::string_view name);
std::shared_ptr<SceneLoad> LoadAsync(std::string_view name);

/// The scene as a tree that is not live, under one root; null when there is none. Throws `ContentError`.
std::unique_ptr<SceneObject> BuildTemplate(std::string_view name);

bool Exists(std::string_view name);
const std::string& ActiveName();

/// Raised with the old and the new name, after the new scene's creation hooks.
Event<std::string, std::string>& ActiveChanged();

std::vector<Ref<SceneObject>> Roots();

/// The first object of that name; each further name of "Panel/Title" is searched among its descendants.
Ref<SceneObject> Find(std::string_view path, Search search = Search::ActiveOnly);
std::vector<Ref<SceneObject>> FindTagged(std::string_view tag);

/// Calls `visit` for every live object until it returns true. It must not change the tree.
void Visit(Search search, const std::function<bool(SceneObject&)>& visit);

namespace detail {
Component* FindFirst(SceneObject::Filter filter, Search search);
std::vector<Component*> FindAll(SceneObject::Filter filter, Search search);
} // namespace detail

template <class T>
Ref<T> FindFirst(Search search = Search::ActiveOnly) {
    return static_cast<T*>(detail::FindFirst(&SceneObject::Is<T>, search));
}

template <class T>
std::vector<Ref<T>> FindAll(Search search = Search::ActiveOnly) {
    return SceneObject::Typed<T>(detail::FindAll(&SceneObject::Is<T>, search));
}

} // namespace Scenes
} // namespace engine
