#pragma once

#include "game/framework/Virtual.h"
#include "game/menu/MenuBaseScript.h"

namespace game {

class ItemSlot;
class ItemTile;

/// The colour of a quality's name, and its background from top to bottom.
struct WeaponQualityColor {
    static void Describe(TypeInfo<WeaponQualityColor>& type);

    WeaponQualityType Quality = WeaponQualityType::Standard;
    core::Color Color, UpColor, DownColor;
};

/// The part of a page that differs between platforms.
struct WeaponSelectByPlatform {
    static void Describe(TypeInfo<WeaponSelectByPlatform>& type);

    GamePlatform Platform = GamePlatform::Android;
    Ref<SceneObject> NoMoney;
};

/// Browses one slot's catalogue with a preview that can be turned, and buys and equips its items.
class ItemPage : public MenuBaseScript {
public:
    static void Describe(TypeInfo<ItemPage>& type);

    void TheMenuOpened() override;
    void TheMenuClosed() override;

    const AppearanceDB& DB() const;
    const std::vector<MenuWeaponInfo>& WeaponList() const { return DB().DB; }
    /// Both throw before the first opening.
    const MenuWeaponInfo& CurrentWeapon() const { return WeaponList().at(currentItemID); }
    const SkinPack& CurrentSkin() const { return CurrentWeapon().SkinPacks.at(currentSkinID); }

    /// To the next or the previous item, by the sign, and round at both ends.
    void MoveWeaponNumber(int direction);
    void BuyWeapon();
    void SetCurrent();

    /// Turns the preview by a drag in pixels.
    void Drag(Vec2 pixels);
    void SetMouse(float x, float y);
    void SetMouseZero() { Mouse = {}; }

    AppearanceType Appearance = AppearanceType::MainWeapon;
    Ref<ItemSlot> Helper;
    Ref<game::MenuSwitcher> MenuSwitcher;
    std::vector<WeaponQualityColor> QualityColors;

    /// The turntable, and the parent of the preview.
    Ref<Transform> RotateObject, AttachObject;
    /// When above 0, the preview is centred and scaled to this length.
    float FitSize = 0;
    /// Degrees a second, while it is not dragged.
    float SpinSpeed = 24;
    float ClampY = 10;
    float Sensitivity = 3;

    Ref<Text> WeaponName, Position, WeaponPrice, WeaponPriceNoMoney;
    Ref<SceneObject> AllInfo, WeaponPriceAll, BuyButton, SetButton, Equipped, OnlyInCase;
    Ref<SceneObject> GrayCoin, GoldCoin, GrayCoinNoMoney, GoldCoinNoMoney;
    std::vector<WeaponSelectByPlatform> AllPlatformSettings;
    Asset<Sound> BuySound, EquipSound;

protected:
    /// The index after a move by the sign of `direction`.
    static int Moved(int index, int direction, std::size_t count);
    /// Shows what depends on the skin: its colours, its price and the buttons.
    virtual void ApplySkin();
    const WeaponQualityColor& Colors() const;

    int currentItemID = -1;
    int currentSkinID = 0;
    Ref<SceneObject> ActiveObject;

private:
    void OnUpdate() override;
    virtual bool IsEmptyItem() const { return CurrentWeapon().SpawnObject.empty(); }
    /// The skin name that equipping stores, and by which the equipped skin is known: an appearance is stored under
    /// the name it shows, a weapon under its save name.
    virtual const std::string& EquippedSkinName(const SkinPack& skin) const { return skin.ShowName; }
    /// Runs once the preview of an item has been made.
    virtual void PreparePreview() {}

    void SelectEquipped();
    /// Asks the save record each time, so that nothing stays owned when the record is replaced.
    bool IsOwned(const SkinPack& skin) const;
    void UpdateWeapon();
    void CreatePreview();
    void DestroyPreview();

    Vec2 Mouse;
    float WeaponRotationX = 0, WeaponRotationY = 0;
};

/// Shows on a tile what a page's slot holds.
class EquippedItem : public Component {
public:
    static void Describe(TypeInfo<EquippedItem>& type);

    Ref<ItemPage> Page;
    Ref<ItemTile> Tile;
    /// Shown in place of an icon.
    Ref<SceneObject> Nothing;

private:
    void OnUpdate() override;
};

} // namespace game
