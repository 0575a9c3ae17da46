#pragma once

#include "game/weapons/Impacts.h"
#include "game/weapons/WeaponGunBase.h"

namespace game {

/// A weapon that is fed from a magazine and refills it from the reserve.
class MagazineWeapon : public WeaponGunBase {
public:
    static void Describe(TypeInfo<MagazineWeapon>& type);

    void Reload() override;

    float ReloadingTime = 2;
    float WeaponDistance = 100;
    LayerMask Mask;
    float Damage = 30;
    Asset<Sound> ReloadClip;

protected:
    void OnStart() override;
    /// Animates both views and plays the sound.
    void ShowReload(const Asset<Sound>& sound);
    /// On the owner: loads what the reserve has, and ends the reload after that time.
    void FillMagazine(float seconds);
    void DisableReloading() { SetReloadingInProgress(false); }
};

} // namespace game
