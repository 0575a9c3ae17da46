#pragma once

#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <optional>

namespace engine {

/// Where a copy goes. Without a position or rotation it keeps the original's local one.
struct Placement {
    /// In world space.
    std::optional<Vec3> Position;
    std::optional<Quat> Rotation;
    Ref<SceneObject> Parent;
    /// Runs on the finished copy before any of its hooks.
    std::function<void(SceneObject&)> Prepare;
};

/// Copies a template or a live object with its descendants, points the links inside it to the copies, and runs the
/// creation hooks, root first. The copy is named after the original plus "(Clone)".
Ref<SceneObject> Instantiate(const SceneObject& original, const Placement& placement = {});

/// The same for a JSON object as a prefab file holds it. Throws `ContentError`.
Ref<SceneObject> InstantiateFromJson(const Json& recipe, const Placement& placement = {});

/// A prefab being loaded; `Result` is empty when there is none of that name.
class PrefabLoad : public Operation {
public:
    Ref<SceneObject> Result;
};

/// The templates of content/prefabs. They can be searched like live objects, and last as long as the world.
namespace Prefabs {

/// Empty when there is none of that name. Throws `ContentError` when it is broken.
Ref<SceneObject> Find(std::string_view name);

/// Finishes in the next frame.
std::shared_ptr<const PrefabLoad> FindAsync(std::string_view name);

} // namespace Prefabs
} // namespace engine
