#pragma once

#include "engine/scene/internal/Hierarchy.h"

namespace engine {

/// Builds a tree that is not live from a scene's or a prefab's JSON. Every method throws `ContentError`.
/// All objects and components are made first, so that a field can link to any of them.
class TreeBuilder {
public:
    TreeBuilder(const Json& source, const std::string& name, std::string file);

    /// Reads the fields of one more component. False once all are read and the loaded hooks have run.
    bool Continue();
    void Finish();
    float Progress() const;

    Hierarchy::Tree Root;

private:
    struct Pending {
        Component* Target;
        const Json* Fields;
    };

    Hierarchy::Tree MakeObject(const Json& json, std::string name, int inheritedLayer);
    void SetProperty(SceneObject& object, const std::string& key, const Json& value);
    void AddComponent(SceneObject& object, const std::string& key, const Json& fields);

    std::string file;
    Json expanded;
    std::vector<Pending> pending;
    std::size_t stepsDone = 0;
};

} // namespace engine
