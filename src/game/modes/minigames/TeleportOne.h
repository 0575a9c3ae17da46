#pragma once

#include "engine/physics/ContactListener.h"
#include "game/Game.h"
#include "network/VelmoraSyncView.h"

namespace engine {
class Sound;
}

namespace game {

/// A pad that carries off one character, and stays shut until that character is gone or the next round starts.
class TeleportOne : public Component, public ContactListener {
public:
    static void Describe(TypeInfo<TeleportOne>& type);

    /// Tells everyone that the character with that view has taken the pad.
    void DoSyncPlayer(std::uint32_t viewID);

    /// The character arrives 1 further along each axis than one of these.
    std::vector<Ref<Transform>> TeleportHere;
    /// Heard by whoever takes the pad.
    Asset<Sound> Clip;
    Ref<VelmoraSyncView> RView;
    /// Hidden while the pad is taken.
    Ref<SceneObject> DeactivateObject;

    Ref<SceneObject> TeleportedPlayer;
    bool Ready = false;
    bool PlayerIn = false;

private:
    void OnStart() override { Wait(); }
    void OnUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void Wait();
    void SyncPlayer(std::uint32_t viewID);
    void ClearData();
};

} // namespace game
