#pragma once

#include "game/profile/PlayerInventory.h"

namespace game {

/// The place in the save record that a selection page equips.
class ItemSlot : public Component {
public:
    static void Describe(TypeInfo<ItemSlot>& type);

    /// An index beyond the list resets the list, and then gives a nameless item.
    ItemInInventory GetMyItem();
    /// The owned items of the slot's category.
    std::vector<ItemInInventory> GetClassItems() const;
    /// Both equip and save.
    void SetCurrentItem(const std::string& name, const std::string& skin);
    void SetCurrentItem(const std::string& name, const std::vector<std::string>& data);
    /// Puts the defaults back into the whole list.
    virtual void ResetItems() = 0;

    std::size_t MyContainerID = 0;
    ItemCategory Category = ItemCategory::None;

private:
    virtual std::vector<ItemInInventory>& Items() = 0;
    /// Whether what is equipped becomes owned.
    virtual bool Grants() const = 0;
    void Equip(ItemInInventory item);
};

/// A slot of one game mode's loadout.
class MenuWeaponHelperBase : public ItemSlot {
public:
    static void Describe(TypeInfo<MenuWeaponHelperBase>& type);

    void ResetItems() override;

    GamemodeType Gamemode = GamemodeType::Mafia;

private:
    std::vector<ItemInInventory>& Items() override;
    bool Grants() const override { return true; }
};

/// A cosmetic slot: 0 is the hat, 1 the player model and 2 the trail.
class MenuItemHelperBase : public ItemSlot {
public:
    void ResetItems() override;

private:
    std::vector<ItemInInventory>& Items() override;
    bool Grants() const override { return false; }
};

/// Chooses the game mode whose loadout the weapon pages edit.
class LoadoutChoice : public Component {
public:
    static void Describe(TypeInfo<LoadoutChoice>& type);

    void Choose(GamemodeType mode);

    std::vector<Ref<MenuWeaponHelperBase>> Slots;
};

} // namespace game
