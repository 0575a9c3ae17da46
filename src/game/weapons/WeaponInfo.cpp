/*
 * Lists the fields of the catalogue rows and of the third-person parts, and builds the record of
 * the weapon in hand from its two spawned objects.
 */
#include "game/weapons/WeaponInfo.h"

#include "engine/audio/Sound.h"
#include "engine/render/Picture.h"
#include "engine/render/effects/ParticleEmitter.h"
#include "game/weapons/WeaponGunBase.h"

namespace game {

REGISTER_COMPONENT(AboutWeapon, Component);

void WeaponInfo::Describe(TypeInfo<WeaponInfo>& type) {
    type.Field("ShowName", &WeaponInfo::ShowName)
        .Field("Name", &WeaponInfo::Name)
        .Field("ResourceThirdName", &WeaponInfo::ResourceThirdName)
        .Field("ResourceFirstName", &WeaponInfo::ResourceFirstName)
        .Field("RotationLocal", &WeaponInfo::RotationLocal)
        .Field("PositionLocal", &WeaponInfo::PositionLocal)
        .Field("WeaponType", &WeaponInfo::WeaponType)
        .Field("CanAIM", &WeaponInfo::CanAIM)
        .Field("AmmoInMax", &WeaponInfo::AmmoInMax)
        .Field("AmmoMax", &WeaponInfo::AmmoMax)
        .Field("PickUpAudio", &WeaponInfo::PickUpAudio)
        .Field("Icon", &WeaponInfo::Icon)
        .Field("NotDropable", &WeaponInfo::NotDropable)
        .Field("CanFire", &WeaponInfo::CanFire);
}

void AboutWeapon::Describe(TypeInfo<AboutWeapon>& type) {
    type.Field("Shell", &AboutWeapon::Shell)
        .Field("Muzzle", &AboutWeapon::Muzzle)
        .Field("MuzzleParticle", &AboutWeapon::MuzzleParticle)
        .Field("WeaponRenderer", &AboutWeapon::WeaponRenderer);
}

// Hidden from the start, so a muzzle left active in the prefab does not show before the first
// shot.
void AboutWeapon::OnCreate() {
    if (Muzzle) Muzzle->SetActive(false);
}

// The links to components are left out, as the constructor finds them from the two objects.
void WeaponCurrent::Describe(TypeInfo<WeaponCurrent>& type) {
    type.Field("FirstObject", &WeaponCurrent::FirstObject)
        .Field("ThirdObject", &WeaponCurrent::ThirdObject)
        .Field("Weapon", &WeaponCurrent::Weapon);
}

// Both objects must exist, since they are searched at once. The gun component has to sit on the
// first-person object itself, while the effects may sit on a child of the third-person one.
WeaponCurrent::WeaponCurrent(Ref<SceneObject> first, Ref<SceneObject> third, game::WeaponInfo row, bool notDropable)
    : FirstObject(first), ThirdObject(third), WeaponInfo(third->GetInChildren<AboutWeapon>()), Weapon(std::move(row)),
      WeaponBase(first->Get<WeaponGunBase>()), NotDropable(notDropable) {
    // Reads `Weapon`, because `row` has been moved from. A marker counts only if the row allows
    // aiming; a grenade without a usable one takes its third-person object, and other weapons keep
    // an empty `AimPoint`.
    if (const Ref<SceneObject> marker = first->Find("AimPoint"); marker && Weapon.CanAIM)
        AimPoint = marker->GetTransform();
    else if (Weapon.WeaponType == TypeOfWeapon::Grenade)
        AimPoint = third->GetTransform();
}

} // namespace game
