#pragma once

#include "game/Game.h"

namespace game {

/// A button that spawns a new character for the local player.
class SpawnButton : public Component {
public:
    static void Describe(TypeInfo<SpawnButton>& type);

    void SpawnPlayer();

    Ref<SceneObject> All;
    /// Seconds in which further presses do nothing.
    float SpawnDelay = 0.5f;

private:
    double SpawnTimer = 0;
};

/// Shown to a living player in a mode that allows respawning.
class PlayerReSpawn_Button : public SpawnButton {
private:
    void OnCreate() override { All->SetActive(false); }
    void OnUpdate() override;
};

/// Lets a spectator enter the sandbox.
class Spectator_PlayerSpawn_Button : public SpawnButton {
private:
    void OnCreate() override;
    void OnUpdate() override;
};

} // namespace game
