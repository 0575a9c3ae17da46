#pragma once

#include "engine/physics/ContactListener.h"
#include "game/character/Damager.h"

namespace game {

class CrosshairController;
class DeadPlayer_Info;
class ModelController;
class PlayerRules;

/// A character's health: team rules, karma, armour, burning, and the death that leaves a body and credits the killer.
class PlayerHealth : public Damager, public ContactListener {
public:
    static void Describe(TypeInfo<PlayerHealth>& type);

    using Damager::ApplyDamage;
    void ApplyDamage(const AttackerInfo& info) override;
    /// Heals, up to `MaxHealth`.
    void AddHealth(float amount);
    void UpdateDamagePersent(float factor);
    /// Adds or removes a token that the corpse will carry, such as "Armor".
    void RegisterBodyData(const std::string& token);
    void UnregisterBodyData(const std::string& token);

    /// The match record of this character's player; empty until there is one.
    Ref<PlayerOnServer_Main> MyPlayer();
    void SetMyPlayer(Ref<PlayerOnServer_Main> player) { myPlayer = player; }
    void InvokeOnPlayerDead(const AttackerInfo& info) const { OnPlayerDead.Raise(info); }

    float MaxHealth = 100;
    /// Multiplies every incoming hit.
    float DamagePersent = 1;
    Ref<game::ModelController> ModelController;
    Ref<PlayerRules> MyRules;
    Ref<SceneObject> FireObject;

    bool PlayerFire_Active = false;
    std::vector<std::string> AdditiveBodyData;
    std::uint64_t MyPlayerID = 0;
    /// Raised on the owner with the killing hit.
    VoidAttackerInfo OnPlayerDead;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void SyncDamage(AttackerInfo info) override;
    void Die() override;
    void DestroyOrNot() override;
    virtual void AddTimeToRound();

private:
    void OnTriggerEnter(Collider& other) override;
    void Ignite(const AttackerInfo& info);
    void DoFireActive();
    void SyncFireState(bool active);
    Ref<DeadPlayer_Info> LeaveBody();
    void CreditAttackers();

    void SyncPlayer(std::uint64_t playerID) { MyPlayerID = playerID; }
    void registerBodyData(const std::string& token) { AdditiveBodyData.push_back(token); }
    void unregisterBodyData(const std::string& token);
    void SetDamagePersent(float factor);
    void addHealth(float amount);
    void SyncFireActive(bool active);

    Ref<PlayerOnServer_Main> myPlayer;
    /// Seconds of burning left.
    int FireTime = 0;
    AttackerInfo FireLastAttack;
};

} // namespace game
