#pragma once

#include "game/weapons/held/MagazineWeapon.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

/// Hurts and ignites everything in a wide beam while the button is held.
class WeaponFlamethrower : public MagazineWeapon {
public:
    static void Describe(TypeInfo<WeaponFlamethrower>& type);

    void Fire(bool pressed) override;

    /// The first-person flame.
    Ref<ParticleEmitter> muzzleFlash;
    Asset<Sound> FireClip;

private:
    void OnUpdate() override;
    void Ignite();
    void Extinguish();
    void Burn();
    void StopFire();
    Ref<ParticleEmitter> ThirdPersonFlame() const;

    /// The owner's flame is burning.
    bool LastDoFire = false;
};

} // namespace game
