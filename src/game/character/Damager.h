#pragma once

#include "game/character/AttackerInfo.h"
#include "game/framework/Callbacks.h"
#include "network/VelmoraSyncView.h"

namespace game {

/// What a surface is made of, for a weapon's impact effect.
enum class DamagerParticleType : std::uint8_t { Default, Wood, Rock, Metal, Blood };

/// The health of anything that can be hurt. Its owner applies every hit and tells the others what is left.
class Damager : public Component {
public:
    static void Describe(TypeInfo<Damager>& type);
    /// The health that a hit on this object counts against: its own, or the one that its `ToDamager` names.
    static Ref<Damager> Of(const SceneObject& object);

    /// Damage that no player dealt; it skips the team rules.
    void ApplyDamage(float amount);
    /// Every weapon's hit, called on the attacker's client.
    virtual void ApplyDamage(const AttackerInfo& info);
    void InvokeOnDie() const { OnDie.Raise(); }

    /// Hidden at death and back at the next round, instead of destroyed.
    bool ReSpawneable = false;
    bool SpawnOnDestroy = false;
    std::vector<std::string> SpawnObjects;
    /// Without a view it takes damage locally and never dies.
    Ref<VelmoraSyncView> RView;
    /// The crosshair turns to its warning colour over it.
    bool Agresive = false;
    float Health = 100;
    Ref<SceneObject> DestroyObject;
    DamagerParticleType ParticleType = DamagerParticleType::Default;

    /// Every hit that did damage, oldest first.
    std::vector<AttackerInfo> LastAttackers;
    bool dead = false;
    VoidMethod OnDie;

protected:
    void OnStart() override;
    void OnDestroy() override;
    /// Applies a hit on the owner.
    virtual void SyncDamage(AttackerInfo info);
    virtual void Die();
    virtual void DestroyOrNot();
    void DieOnce();
    bool DropsCallsWhenDestroyed() const { return NetworkHas && RView && RView->IsMine() && !ReSpawneable; }

private:
    void Hurt(float amount) { ApplyDamage(amount); }
    void Deliver(const AttackerInfo& info);
    void ApplyDamageOwner(const AttackerInfo& info);
    void SyncHealth(float health);
    void SetActivate(bool active);
    void WaitGamemode();
    void RefreshState();

    bool NetworkHas = false;
    float NormalHealth = 0;
    bool DeadInvoked = false;
};

/// On a collider of a larger object: the health that its hits count against.
class ToDamager : public Component {
public:
    static void Describe(TypeInfo<ToDamager>& type);

    Ref<Damager> MainDamager;
};

/// A corpse cannot be hurt, but it burns away.
class DeadBodyHealth : public Damager {
public:
    static void Describe(TypeInfo<DeadBodyHealth>& type);

    void Delete();

    std::vector<Ref<SceneObject>> FireObject;
    bool PlayerFire_Active = false;
    /// Seconds from ignition to removal.
    float FireTime = 10;

private:
    void OnCreate() override;
    void SyncDamage(AttackerInfo info) override;
    void SyncFireActive(bool active);
};

} // namespace game
