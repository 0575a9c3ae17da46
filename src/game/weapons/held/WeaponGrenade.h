#pragma once

#include "game/weapons/held/HandTool.h"
#include "network/VelmoraSyncView.h"

namespace game {

/// Throws grenades; the slot's reserve counts them.
class WeaponGrenade : public ExpendableTool {
public:
    static void Describe(TypeInfo<WeaponGrenade>& type);

    /// The prefab that is thrown.
    std::string ReadyGreande;
    /// Where it is released in first person.
    Ref<Transform> SpawnPoint;

private:
    void OnStart() override;
    void SpawnGrenade() override;
};

/// A thrown grenade. Its fuse runs on the thrower's client only.
class GrenadeEXPBase : public Component {
public:
    static void Describe(TypeInfo<GrenadeEXPBase>& type);

    void DoExplosion();
    void DestroyMe();

    std::string ExplosionPrefab;
    /// The damage at the centre.
    float DMGArround = 0;
    float Radius = 10;
    /// The weapon that is credited.
    std::string GrenadeName;
    float TimeToExplosion = 2;
    bool ExplosionAtOnce = false;
    /// The point that explodes.
    Ref<Transform> tr;
    /// Without it, the grenade stays after exploding.
    Ref<SceneObject> go;
    Ref<VelmoraSyncView> RView;

private:
    void OnStart() override;
};

} // namespace game
