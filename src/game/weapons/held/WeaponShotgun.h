#pragma once

#include "game/weapons/held/HitscanGun.h"

namespace engine {
class AnimationClip;
}

namespace game {

/// All at once, or shell by shell.
enum class ShotgunReloadType { Normal, ByAmmo };

/// Fires eight pellets in a cone for one shell.
class WeaponShotgun : public HitscanGun {
public:
    static void Describe(TypeInfo<WeaponShotgun>& type);

    WeaponShotgun() { Recoil = 0.03f; }

    bool IsRelayedTrigger(std::string_view name) const override { return name == "ReloadOneAmmo"; }
    bool IsRelayedMethod(std::string_view name) const override { return name == "PlayEndReloading"; }

    ShotgunReloadType ReloadType = ShotgunReloadType::Normal;
    Asset<Sound> ReloadOneTimeClip;
    Asset<Sound> ReloadStartClip;
    Asset<Sound> ReloadEndClip;
    /// How far a pellet's direction strays.
    Vec3 RandomAddative{0.2f};
    /// Their lengths time the reload by shells.
    Asset<AnimationClip> AnimationReloadingStart;
    Asset<AnimationClip> AnimationReloadingAmmo;
    Asset<AnimationClip> AnimationReloadingEnded;

private:
    void OnLoaded() override;
    void AnimateShot() override { SetFirstPersonFlag("Fire", true); }
    void CastShot() override;
    bool FlashesOneView() const override { return true; }
    void LoadRounds() override;
    void ReloadingReadyToAmmo();
    void EndReloadOneAmmo();
    void PlayEndReloading();
};

} // namespace game
