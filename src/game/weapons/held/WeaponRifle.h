#pragma once

#include "game/framework/TranslatedText.h"
#include "game/weapons/held/HitscanGun.h"

namespace game {

/// Any gun that fires one ray: rifles and pistols.
class WeaponRifle : public HitscanGun {
public:
    static void Describe(TypeInfo<WeaponRifle>& type);

    /// How far sideways and upward the ray's start strays when not aiming.
    Vec2 RandomAddative{0.2f};
    /// Hits set the target on fire.
    bool FireOnHit = false;
    float AddCrosshair = 0.1f;

protected:
    void Hurt(Damager& target) override;

private:
    void AnimateShot() override;
    void CastShot() override;
    bool PushesBodies() const override { return true; }
};

/// A rifle whose owner sees one muzzle flash only.
class WeaponSniperRifle : public WeaponRifle {
    bool FlashesOneView() const override { return true; }
};

/// The gun of the Murder mode: an innocent who kills an innocent with it drops it, and cannot pick one up again.
class WeaponMurderGun : public WeaponRifle {
public:
    static void Describe(TypeInfo<WeaponMurderGun>& type);

    TranslatedText YouLostGun;

private:
    bool PushesBodies() const override { return false; }
    void Hurt(Damager& target) override;
    void LoseGun();
};

} // namespace game
