/*
 * Turns each kind of scene change into a record in static fields, followed by a load of the scene
 * "Connection". The public operations differ only in the target and in which fields they fill; Go
 * does the work for them. LoadingManager then reads the record and loads the scene it names.
 */
#include "game/framework/loading/SceneLoadingManager.h"

namespace game {

REGISTER_COMPONENT(SceneLoadingManager, Component);

void SceneLoadingManager::OnCreate() {
    Instance = this;
    Object().KeepAcrossScenes();
}

void SceneLoadingManager::LoadLocalScene(const std::string& nextScene) {
    Log::Debug("Load Local scene: {}", nextScene);
    Go(SceneTarget::LocalScene, nextScene);
}

void SceneLoadingManager::LoadLocalScene(const std::string& mapName, const std::string& nextScene) {
    Log::Debug("Load Local scene 2: {}", nextScene);
    Go(SceneTarget::GameScene, nextScene, mapName);
}

void SceneLoadingManager::LoadWorkshopScene(const std::string& emptySceneName, const std::string& mapName,
                                            const std::string& downloadInfo) {
    Log::Debug("Load Workshop scene: {}", mapName);
    Go(SceneTarget::EditorScene, emptySceneName, mapName, {}, downloadInfo);
}

void SceneLoadingManager::LoadLevelEditorScene(const std::string& emptySceneName, const std::string& mapName,
                                               const std::string& downloadInfo) {
    Log::Debug("Load LevelEditor scene: {}", mapName);
    Go(SceneTarget::LevelEditorScene, emptySceneName, mapName, {}, downloadInfo);
}

// Only asks for the change: the room is left by LoadingManager, when it is created and finds this
// target.
void SceneLoadingManager::Disconnection() {
    Log::Debug("Load Disconnection scene");
    Go(SceneTarget::Disconnect, "Menu");
}

void SceneLoadingManager::LoadSceneFromFolder(const std::string& emptySceneName, const std::string& scenePath) {
    Log::Debug("Load Scene From Folder{}", scenePath);
    Go(SceneTarget::SceneFromFolder, emptySceneName, {}, scenePath);
}

// Writes every field, so an argument left out clears what an earlier request put there. The load
// comes last, because the loading scene works from these fields.
void SceneLoadingManager::Go(SceneTarget target, const std::string& scene, const std::string& mapName,
                             const std::string& folder, const std::string& downloadInfo) {
    CurrentTarget = target;
    NextLoadSceneName = scene;
    MapName = mapName;
    NextSceneFolder = folder;
    DownloadMapInfo = downloadInfo;
    NewMap = true;
    Scenes::Load(LoadSceneName);
}

} // namespace game
