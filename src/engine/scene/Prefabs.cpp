/*
 * Turns objects and JSON recipes into placed, active copies, and builds prefab templates on first
 * request. Both ways of instantiating make a separate tree first and hand it to `Place`. Finished
 * templates stay in the hierarchy's `Templates` map, where later lookups find them.
 */
#include "engine/scene/Prefabs.h"

#include "engine/content/Content.h"
#include "engine/scene/Transform.h"
#include "engine/scene/internal/Loader.h"
#include "engine/scene/internal/TreeBuilder.h"

namespace engine {
namespace {

// Adoption comes first because position and rotation are in world space and depend on the parent.
// Activation comes last, so that the creation hooks see the final pose and whatever `Prepare`
// changed.
Ref<SceneObject> Place(Hierarchy::Tree tree, const Placement& placement) {
    Hierarchy& objects = Hierarchy::Current();
    SceneObject& object = objects.Adopt(std::move(tree), placement.Parent.Get());
    if (placement.Position) object.GetTransform().SetPosition(*placement.Position);
    if (placement.Rotation) object.GetTransform().SetRotation(*placement.Rotation);
    try {
        if (placement.Prepare) placement.Prepare(object);
    } catch (...) {
        object.Destroy();
        throw;
    }
    objects.Activate(object);
    return object;
}

} // namespace

Ref<SceneObject> Instantiate(const SceneObject& original, const Placement& placement) {
    Hierarchy::Tree copy = Hierarchy::Clone(original);
    copy->SetName(original.Name() + "(Clone)");
    return Place(std::move(copy), placement);
}

Ref<SceneObject> InstantiateFromJson(const Json& recipe, const Placement& placement) {
    const Json& name = recipe.Find("name") ? recipe["name"] : recipe["extends"];
    TreeBuilder builder(recipe, name.IsString() ? name.AsString() : "Object", "(in code)");
    builder.Finish();
    return Place(std::move(builder.Root), placement);
}

// "props/Crate" is checked with its folder and then looked up as "Crate", so both spellings share
// one map entry.
Ref<SceneObject> Prefabs::Find(std::string_view name) {
    // One template, named after its file, for the plain name and the one with its folder.
    if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos)
        return Content::Has("prefabs", name) ? Find(name.substr(slash + 1)) : nullptr;
    auto& templates = Hierarchy::Current().Templates;
    // Also finds a template whose `Finish` is still running, which ends a circle of links.
    if (const auto loaded = templates.find(name); loaded != templates.end()) return *loaded->second;
    const Json* source = Content::Source("prefabs", name);
    if (!source) return nullptr;

    // Listed before its fields are read, so that prefabs can link to each other.
    TreeBuilder builder(*source, std::string(name), Content::FileOf("prefabs", name));
    const auto entry = templates.emplace(name, std::move(builder.Root)).first;
    try {
        builder.Finish();
    } catch (const ContentError&) {
        // Otherwise the next `Find` would return the half-filled template.
        templates.erase(entry);
        throw;
    }
    return *entry->second;
}

std::shared_ptr<const PrefabLoad> Prefabs::FindAsync(std::string_view name) {
    return Loader::Current().RequestPrefab(name);
}

} // namespace engine
