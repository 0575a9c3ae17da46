#pragma once

#include "game/match/GameMode_Base.h"

namespace engine {
class CapsuleCollider;
}

namespace game {

class Damager;
class InGameShopBase;

/// A character's link to the match. It sits on the character's root, beside the view.
class PlayerGameModeController : public GameMode_Base {
public:
    static void Describe(TypeInfo<PlayerGameModeController>& type);

    enum class PlayerState { Show, Hide };

    static constexpr int LocalPlayerLayer = 18;
    static constexpr int RemotePlayerLayer = 19;
    static constexpr float LethalDamage = 1000;

    void HidePlayer();
    /// Puts the parts back as they were before hiding.
    void ShowPlayer();
    /// Kills the character.
    void TeamChange(int team);

    Ref<Damager> MyPlayerDamager;
    Ref<PlayerHealth> MyPlayerHealth;
    /// Its layer marks the character as local or remote.
    Ref<SceneObject> PlayerCollider;
    Ref<CapsuleCollider> PlayerColliderCC;
    /// The part that moves.
    Ref<Transform> PlayerTransform;
    /// Empty in a mode without a role shop.
    Ref<InGameShopBase> MyPlayerInGameShop;
    std::vector<Ref<SceneObject>> PlayerDisableObjects;

    /// Only on the local character.
    Ref<PlayerOnServer_Main> myPlayer;
    PlayerState State = PlayerState::Show;

private:
    void StartMe() override;
    void RememberStates();

    std::vector<bool> LastObjectsStates;
};

/// Announces the local character once more when it has started.
class InvokeOnPlayerSpawned : public Component {
private:
    void OnStart() override;
};

} // namespace game
