#pragma once

#include "game/Game.h"

namespace game {

enum class ItemCategory {
    None,
    PrimaryWeapon,
    SecondaryWeapon,
    GrenadeWeapon,
    MeleeWeapon,
    Hat,
    PlayerModel,
    Trail,
    Tool,
    GolfBall,
    GolfBallColor = GolfBall,
};

/// The slots that have a catalogue; each is the resource named after the slot plus "_DB".
enum class AppearanceType {
    None,
    MainWeapon,
    SecondWeapon,
    GrenadeWeapon,
    MeleeWeapon,
    Hat,
    PlayerModel,
    Trail,
    GolfBall,
    GravityGun,
    ToolGun,
};

enum class WeaponQualityType { Standard, IndustrialClass, Special, Limited, Secret, Arcane, ExtraRare };

/// Bought with silver, bought with gold, or only won from a case.
enum class MenuWeaponBuyType { HereGray, HereGold, DropInCase };

/// One skin of an item.
struct SkinPack {
    static void Describe(TypeInfo<SkinPack>& type);

    std::string ShowName;
    std::string SaveName;
    WeaponQualityType Quality = WeaponQualityType::Standard;
    /// Owned by every player. What else is owned is in the save record.
    bool IsHas = false;
    float Cost = 1000;
    MenuWeaponBuyType BuyType = MenuWeaponBuyType::HereGray;
};

/// One item of a catalogue, with the figures that the menu shows for it.
struct MenuWeaponInfo {
    static void Describe(TypeInfo<MenuWeaponInfo>& type);

    /// Null when there is none.
    const SkinPack* FindSkin(std::string_view skinName) const;

    std::string ShowName;
    /// "None" is the empty item.
    std::string SaveName;
    float AmmoInMax = 30;
    float Magazines = 3;
    float Damage = 20;
    /// Seconds between shots.
    float FireRate = 0.7f;
    float Recoil = 0.6f;
    float AcuurateRange = 200;
    float Mobility = 0.8f;
    float Penetration = 100;
    /// The prefab that shows it.
    std::string SpawnObject;
    std::vector<SkinPack> SkinPacks;
    /// Of the preview, in degrees.
    Vec3 LocalRotation;
    ItemCategory Category = ItemCategory::None;
};

/// The items of one slot.
struct AppearanceDB {
    static constexpr std::string_view Folder = "catalogues";
    static void Describe(TypeInfo<AppearanceDB>& type);
    void Finish() const;

    /// Null when there is none.
    const MenuWeaponInfo* Find(std::string_view name) const;
    /// The name itself when no item has it.
    std::string ConvertSavedNameToSpawnObject(std::string_view savedName) const;

    ItemCategory Category = ItemCategory::None;
    AppearanceType Type = AppearanceType::None;
    int SaveID = 0;
    std::vector<MenuWeaponInfo> DB;
    std::string Bundle;
};

} // namespace game
