/*
 * Holds the current scene request in static fields, so that it outlives the scene that made it and
 * can be read without an instance.
 */
#pragma once

#include "game/Game.h"

namespace game {

// LoadingManager singles out two of these: Disconnect makes it leave the room, and LocalScene
// gives a menu picture in place of the map's.
enum class SceneTarget { None, LocalScene, GameScene, EditorScene, LevelEditorScene, Disconnect, SceneFromFolder };

/// Changes scenes through the loading scene: each operation records where to go, and loads "Connection".
class SceneLoadingManager : public Component {
public:
    static constexpr std::string_view LoadSceneName = "Connection";

    static void LoadLocalScene(const std::string& nextScene);
    /// For a match.
    static void LoadLocalScene(const std::string& mapName, const std::string& nextScene);
    static void LoadWorkshopScene(const std::string& emptySceneName, const std::string& mapName,
                                  const std::string& downloadInfo);
    static void LoadLevelEditorScene(const std::string& emptySceneName, const std::string& mapName,
                                     const std::string& downloadInfo);
    /// Leaves the room and returns to the menu.
    static void Disconnection();
    static void LoadSceneFromFolder(const std::string& emptySceneName, const std::string& scenePath);

    static inline Ref<SceneLoadingManager> Instance;
    // LoadingManager changes Disconnect to LocalScene once it has left the room.
    static inline SceneTarget CurrentTarget = SceneTarget::None;
    static inline std::string NextLoadSceneName;
    static inline std::string NextSceneFolder;
    // Matched against a map's `GlobalName` to choose the loading picture.
    static inline std::string MapName;
    static inline std::string DownloadMapInfo;
    // True from the request until LoadingManager lets the next scene activate.
    static inline bool NewMap = false;

private:
    void OnCreate() override;

    static void Go(SceneTarget target, const std::string& scene, const std::string& mapName = {},
                   const std::string& folder = {}, const std::string& downloadInfo = {});
};

} // namespace game
