/*
 * Gives access to the scene loader and searches the whole live world. The loading functions pass
 * their requests to the current `Loader`, while the searches walk the hierarchy's `Roots` in order
 * and descend with `SceneObject::Visit`. `BuildTemplate` stands apart: it builds a scene's tree
 * and gives it to the caller without adopting it into the hierarchy.
 */
#include "engine/scene/Scenes.h"

#include "engine/content/Content.h"
#include "engine/scene/internal/Hierarchy.h"
#include "engine/scene/internal/Loader.h"
#include "engine/scene/internal/TreeBuilder.h"

namespace engine::Scenes {
namespace {

// Depth first, unlike `SceneObject::Find`, and it respects `search`. For "Panel/Title" it looks
// below each "Panel" in turn until one holds a "Title". The recursion leaves out the scope itself,
// so "Panel/Panel" needs two nested objects and cannot match one twice.
SceneObject* FindBelow(SceneObject& scope, std::string_view path, Search search, bool includeScope) {
    const std::size_t slash = path.find('/');
    SceneObject* found = nullptr;
    scope.Visit(search, [&](SceneObject& object) {
        if ((!includeScope && &object == &scope) || object.Name() != path.substr(0, slash)) return false;
        found = slash == std::string_view::npos ? &object : FindBelow(object, path.substr(slash + 1), search, false);
        return found != nullptr;
    });
    return found;
}

// `SceneObject::Visit` does not test the object it starts from, so roots have to be filtered here.
// A root has no ancestors, so its own switch is enough.
bool IsSearched(const SceneObject& root, Search search) {
    return root.IsActiveSelf() || search == Search::IncludeInactive;
}

} // namespace

void Load(std::string_view name) {
    Loader::Current().RequestScene(name, true);
}

std::shared_ptr<SceneLoad> LoadAsync(std::string_view name) {
    return Loader::Current().RequestScene(name, false);
}

std::unique_ptr<SceneObject> BuildTemplate(std::string_view name) {
    const Json* source = Content::Source("scenes", name);
    if (!source) return nullptr;
    TreeBuilder builder(*source, std::string(name), Content::FileOf("scenes", name));
    builder.Finish();
    // `Root` is a member and not a local variable, so it would not be moved without `std::move`.
    return std::move(builder.Root);
}

bool Exists(std::string_view name) {
    return Content::Has("scenes", name);
}

const std::string& ActiveName() {
    return Loader::Current().ActiveName;
}

Event<std::string, std::string>& ActiveChanged() {
    return Loader::Current().ActiveChanged;
}

std::vector<Ref<SceneObject>> Roots() {
    std::vector<Ref<SceneObject>> roots;
    for (const auto& root : Hierarchy::Current().Roots) roots.emplace_back(*root);
    return roots;
}

void Visit(Search search, const std::function<bool(SceneObject&)>& visit) {
    // Walks the hierarchy's own list, so `visit` must not add or remove roots; `Roots` gives a
    // copy for that. A true result ends the walk over the remaining roots too.
    for (const auto& root : Hierarchy::Current().Roots)
        if (IsSearched(*root, search) && root->Visit(search, visit)) return;
}

Ref<SceneObject> Find(std::string_view path, Search search) {
    // The root itself may match the first name of the path.
    for (const auto& root : Hierarchy::Current().Roots)
        if (IsSearched(*root, search))
            if (SceneObject* found = FindBelow(*root, path, search, true)) return found;
    return nullptr;
}

std::vector<Ref<SceneObject>> FindTagged(std::string_view tag) {
    std::vector<Ref<SceneObject>> found;
    Visit(Search::ActiveOnly, [&](SceneObject& object) {
        if (object.Tag() == tag) found.emplace_back(object);
        // False keeps the walk going, so that later matches are collected too.
        return false;
    });
    return found;
}

Component* detail::FindFirst(SceneObject::Filter filter, Search search) {
    Component* found = nullptr;
    Visit(search, [&](SceneObject& object) {
        // Without the `!found` test, a later match on the same object would replace the first.
        for (const auto& component : object.Components())
            if (!found && filter(*component)) found = component.get();
        return found != nullptr;
    });
    return found;
}

std::vector<Component*> detail::FindAll(SceneObject::Filter filter, Search search) {
    std::vector<Component*> found;
    Visit(search, [&](SceneObject& object) {
        for (const auto& component : object.Components())
            if (filter(*component)) found.push_back(component.get());
        return false;
    });
    return found;
}

} // namespace engine::Scenes
