/*
 * Loads scenes and prefabs when `World::Step` calls `Work`, ahead of the frame's hooks. A scene is
 * built in slices or at once, waits until it may be activated, and then replaces the current one.
 * The caller holds a shared handle that shows the progress and is marked done at the end, whether
 * the scene loaded, failed or was pushed aside by a newer request.
 */
#include "engine/scene/internal/Loader.h"

#include "engine/content/Content.h"
#include "engine/scene/Time.h"
#include "engine/scene/internal/TreeBuilder.h"
#include "engine/scene/internal/WorldState.h"

#include <chrono>

namespace engine {
namespace {

/// How long a background load may hold up each frame.
constexpr std::chrono::milliseconds SliceLength(25);
constexpr float ProgressWhenRead = 0.85f;
/// Scenes that load their successor as they are created are passed through unseen, up to this many in a frame.
constexpr int MaxScenesInOneFrame = 8;

} // namespace

struct Loader::SceneRequest : SceneLoad {
    /// True once the scene is built.
    bool Build() {
        const auto deadline = std::chrono::steady_clock::now() + SliceLength;
        if (!Builder) {
            const Json* source = Content::Source("scenes", Name);
            if (!source) throw ContentError("there is no such scene");
            Builder.emplace(*source, Name, Content::FileOf("scenes", Name));
        }
        while (Builder->Continue()) {
            progress = Builder->Progress() * ProgressWhenRead;
            // The clock is checked after a piece of work, so each frame gets something done even
            // if a single piece takes longer than the slice.
            if (!AtOnce && std::chrono::steady_clock::now() > deadline) return false;
        }
        progress = ProgressWhenBuilt;
        // A background load shows its progress for a frame before the scene takes over.
        return AtOnce || std::exchange(Shown, true);
    }

    // Also drops the builder with whatever it still holds.
    void End() {
        done = true;
        Builder.reset();
    }

    std::string Name;
    bool AtOnce = false;
    bool Shown = false;
    std::optional<TreeBuilder> Builder;
};

struct Loader::PrefabRequest : PrefabLoad {
    void Load() {
        Guarded("loading a prefab", [&] { Result = Prefabs::Find(Name); });
        done = true;
    }

    std::string Name;
};

Loader& Loader::Current() {
    return World::Current().Internals().Loads;
}

std::shared_ptr<SceneLoad> Loader::RequestScene(std::string_view name, bool atOnce) {
    // Only one scene request is pending at a time; the newer one wins.
    if (scene) scene->End();
    scene = std::make_shared<SceneRequest>();
    scene->Name = name;
    scene->AtOnce = atOnce;
    return scene;
}

std::shared_ptr<const PrefabLoad> Loader::RequestPrefab(std::string_view name) {
    prefabs.emplace_back(std::make_shared<PrefabRequest>())->Name = name;
    return prefabs.back();
}

void Loader::Work() {
    // Taking the list first leaves requests made during loading for the next call.
    for (const auto& request : std::exchange(prefabs, {})) request->Load();
    if (scene) WorkOnScene();
    // Starts at 1 because the call above was the first, which makes eight scenes at most.
    for (int i = 1; i < MaxScenesInOneFrame && scene && scene->AtOnce; ++i) WorkOnScene();
}

void Loader::WorkOnScene() {
    // Keeps the request alive after `scene` is reset or replaced by a hook.
    const std::shared_ptr<SceneRequest> request = scene;
    try {
        if (!request->Build() || !request->AllowActivation) return;
        // Emptied before activation, so that a hook of the new scene can request its successor
        // without ending this request.
        scene.reset();
        Activate(*request);
    } catch (const ContentError& error) {
        Log::Write(LogLevel::Fault, fmt::format("Cannot load the scene \"{}\": {}", request->Name, error.what()));
        scene.reset();
    }
    request->End();
}

void Loader::Activate(SceneRequest& request) {
    Hierarchy& objects = Hierarchy::Current();
    objects.DoomScene();
    // The old scene's destruction hooks run while its name is still the active one. The name and
    // start time change before `AdoptScene`, so the new scene's hooks already see their own.
    objects.DestroyDoomed();
    const std::string previous = std::exchange(ActiveName, request.Name);
    ActiveSince = Time::Now();
    objects.AdoptScene(std::move(request.Builder->Root));
    ActiveChanged.RaiseGuarded("a scene change handler", previous, request.Name);
}

void Loader::Clear() {
    if (scene) std::exchange(scene, nullptr)->End();
    prefabs.clear();
}

} // namespace engine
