/*
 * Declares the loader that keeps one pending scene and a list of prefabs, shares handles to them
 * with callers, and remembers the active scene.
 */
#pragma once

#include "engine/scene/Prefabs.h"
#include "engine/scene/Scenes.h"

namespace engine {

/// Carries out the requests for scenes and prefabs, between frames.
class Loader {
public:
    static Loader& Current();

    std::shared_ptr<SceneLoad> RequestScene(std::string_view name, bool atOnce);
    std::shared_ptr<const PrefabLoad> RequestPrefab(std::string_view name);
    void Work();
    void Clear();

    std::string ActiveName;
    // On the game clock; `Time::SinceSceneLoad` counts from here.
    double ActiveSince = 0;
    Event<std::string, std::string> ActiveChanged;

private:
    struct SceneRequest;
    struct PrefabRequest;

    void WorkOnScene();
    void Activate(SceneRequest& request);

    // Null when no scene is waiting.
    std::shared_ptr<SceneRequest> scene;
    std::vector<std::shared_ptr<PrefabRequest>> prefabs;
};

} // namespace engine
