#pragma once

#include "game/economy/items/ItemPage.h"

namespace game {

/// The widgets of a weapon's statistics: a figure and a bar for each.
struct MenuWeaponInfoShow {
    static void Describe(TypeInfo<MenuWeaponInfoShow>& type);

    void SetValues(const MenuWeaponInfo& weapon) const;

    Ref<Text> Damage, Ammo, FireRate, Recoil, Mobility, Ponetration, AccurateRange;
    Ref<Slider> DamageInfo, FireRateInfo, RecoilInfo, MobilityInfo, PonetrationInfo, AccurateRangeInfo;
};

/// The page of a weapon slot, with skins and statistics.
class MenuWeaponSelectBase : public ItemPage {
public:
    static void Describe(TypeInfo<MenuWeaponSelectBase>& type);

    void MoveSkinNumber(int direction);
    /// Null unless the catalogue has that item in that skin.
    const SkinPack* FindSkin(std::string_view itemName, std::string_view skinName) const;

    Ref<Text> SkinName;
    MenuWeaponInfoShow WeaponInfo;

private:
    bool IsEmptyItem() const override { return CurrentWeapon().SaveName == "None"; }
    const std::string& EquippedSkinName(const SkinPack& skin) const override { return skin.SaveName; }
    void PreparePreview() override;
    void ApplySkin() override;
};

/// The page of the hats, and that of the trails.
class MenuHatSelect : public ItemPage {
public:
    MenuHatSelect() { Appearance = AppearanceType::Hat; }
};

/// The page of the golf balls.
class MenuAppearanceWeaponSelect : public ItemPage {
public:
    MenuAppearanceWeaponSelect() { Appearance = AppearanceType::GolfBall; }
};

/// The page of the player models. A preview only stands and breathes: its other behaviour is switched off.
class MenuModelSelect : public ItemPage {
public:
    MenuModelSelect() { Appearance = AppearanceType::PlayerModel; }

private:
    bool IsEmptyItem() const override { return CurrentWeapon().SaveName == "None"; }
    void PreparePreview() override;
};

} // namespace game
