#pragma once

#include "game/framework/Callbacks.h"

namespace engine {
class ParticleEmitter;
class Sound;
} // namespace engine

namespace game {

class WeaponGunBase;

/// One row of a character's weapon catalogue.
struct WeaponInfo {
    static void Describe(TypeInfo<WeaponInfo>& type);

    WeaponInfo Clone() const { return *this; }

    std::string ShowName;
    std::string Name;
    /// The prefabs seen from outside and in first person.
    std::string ResourceThirdName;
    std::string ResourceFirstName;
    /// Of the third-person object in the hand.
    Vec3 RotationLocal;
    Vec3 PositionLocal;
    TypeOfWeapon WeaponType = TypeOfWeapon::None;
    bool CanAIM = false;
    /// The magazine and the reserve of a new slot.
    std::int16_t AmmoInMax = 0;
    std::int16_t AmmoMax = 0;
    Asset<Sound> PickUpAudio;
    Asset<Picture> Icon;
    bool NotDropable = false;
    /// The touch screen shows a fire key.
    bool CanFire = true;
};

/// The effects and drawn parts of a third-person weapon.
class AboutWeapon : public Component {
public:
    static void Describe(TypeInfo<AboutWeapon>& type);

    Ref<ParticleEmitter> Shell;
    Ref<SceneObject> Muzzle;
    /// A continuous muzzle: the flame.
    Ref<ParticleEmitter> MuzzleParticle;
    /// Each is shown and hidden with its descendants.
    std::vector<Ref<SceneObject>> WeaponRenderer;

private:
    void OnCreate() override;
};

/// The weapon in hand. Its links are empty until the first switch has ended.
struct WeaponCurrent {
    static void Describe(TypeInfo<WeaponCurrent>& type);

    WeaponCurrent() = default;
    WeaponCurrent(Ref<SceneObject> first, Ref<SceneObject> third, game::WeaponInfo row, bool notDropable);

    Ref<SceneObject> FirstObject;
    Ref<SceneObject> ThirdObject;
    Ref<AboutWeapon> WeaponInfo;
    game::WeaponInfo Weapon;
    /// Where the camera goes when aiming: the child "AimPoint". For a grenade, the third-person object.
    Ref<Transform> AimPoint;
    Ref<WeaponGunBase> WeaponBase;
    /// A switch away from it has begun.
    bool DestroyInProgress = false;
    bool NotDropable = false;
};

} // namespace game
