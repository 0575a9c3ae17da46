#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/catalogues/GamemodeDB.h"

namespace game {

/// The loading scene: tidies up after the last scene, shows the room, and loads the target behind a progress bar.
class LoadingManager : public Component {
public:
    static void Describe(TypeInfo<LoadingManager>& type);

    Ref<SceneObject> LoadingPanel;
    Ref<Text> ServerName;
    Ref<Text> GamemodeName;
    Ref<Text> MapName;
    Ref<Image> Loading;
    Ref<Image> Background;

private:
    void OnCreate() override;
    void OnStart() override { Start(LoadTarget()); }

    void ShowRoom(const GamemodeDB* mode);
    void ShowBackground(const GamemodeDB* mode);
    Routine LoadTarget();
};

} // namespace game
