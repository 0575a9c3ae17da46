/*
 * Handles the magazine and the reserve behind it. Reload shows itself on any client, but only the
 * owner moves rounds and starts the timer that ends the reload.
 */
#include "game/weapons/held/MagazineWeapon.h"

#include "engine/audio/AudioSource.h"

namespace game {

REGISTER_COMPONENT(MagazineWeapon, WeaponGunBase);

void MagazineWeapon::Describe(TypeInfo<MagazineWeapon>& type) {
    type.Field("ReloadingTime", &MagazineWeapon::ReloadingTime)
        .Field("WeaponDistance", &MagazineWeapon::WeaponDistance)
        .Field("Mask", &MagazineWeapon::Mask)
        .Field("Damage", &MagazineWeapon::Damage)
        .Field("ReloadClip", &MagazineWeapon::ReloadClip)
        .Action("DisableReloading", &MagazineWeapon::DisableReloading);
}

void MagazineWeapon::OnStart() {
    BeforeStart();
    SetMaxAllAmmoInventory(MaxAllMagazines * MaxAmmoIn);
}

void MagazineWeapon::Reload() {
    ShowReload(ReloadClip);
    FillMagazine(ReloadingTime);
}

void MagazineWeapon::ShowReload(const Asset<Sound>& sound) {
    TriggerBoth("Reload");
    Source->PlayOnce(sound);
}

void MagazineWeapon::FillMagazine(float seconds) {
    if (!isMine()) return;
    // With 7 rounds in, 50 in reserve and room for 30, rounds is 57: 30 are loaded and 27 stay. A
    // short reserve loads what there is.
    const int rounds = AmmoAll() + AmmoIN();
    const int loaded = std::min<int>(rounds, MaxAmmoIn);
    SetAmmoIN(loaded);
    SetAmmoAll(rounds - loaded);
    InvokeAfter("DisableReloading", seconds);
}

} // namespace game
