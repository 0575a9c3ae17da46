#pragma once

#include "game/inventory/InventoryBase.h"

namespace game {

class PlayerHealth;
struct GamemodeItemsInInventory;

/// The weapon slots of the shooter modes. The owner changes them; the other clients only receive.
class InventoryMilitary : public InventoryBase {
public:
    static void Describe(TypeInfo<InventoryMilitary>& type);

    void Prepare() override;
    /// Fills a slot from that entry of the saved loadout. An unknown weapon resets the loadout.
    virtual void PrepareWeapon(std::int16_t slot, std::int16_t loadoutIndex, bool retry);
    /// Fills a slot with that weapon, fully loaded, on this client only.
    virtual void PrepareWeapon(std::int16_t slot, const std::string& name, const std::string& skin);

    std::vector<ItemBase> Slots() const override { return {Items.begin(), Items.end()}; }
    using InventoryBase::WeaponHas;
    void WeaponHas(std::vector<LastWeapon>& weapons) const override;
    bool HasItem(std::string_view name) const { return FindHeld(name) != nullptr; }
    bool InventoryContains(std::string_view name) const override { return HasItem(name); }
    bool HasEmptySlot(const MilitaryItem& item) const;
    std::int16_t AmmoHas(std::string_view name) const override;
    std::int16_t GetRealyID(std::string_view name) const override;
    std::int16_t GetHowMuch(std::int16_t slot, InventoryHowMuchField field) const override;
    void SetHowMuch(std::int16_t slot, std::int16_t value, InventoryHowMuchField field) override;

    void GetItemUpdate() override;
    bool AddItem(Ref<ItemDataBase> item) override;
    /// Places a record, or takes what fits of its reserve out of it.
    bool AddItem(MilitaryItem& item);
    void RemoveItem(const std::string& name, bool changeWeapon) override;
    bool DropItem(std::int16_t slot) override;
    void DropAllItems();

    /// Sends every slot to the other players.
    void SyncInventory();
    /// Sends one slot's weapon.
    void DoSyncWeaponList(std::int16_t slot, const std::string& name, const std::string& skin);

    std::vector<MilitaryItem> Items;
    /// Its death drops the items.
    Ref<PlayerHealth> Health;
    /// Whether each slot is filled from the loadout.
    bool LoadWeapon0 = true, LoadWeapon1 = true, LoadWeapon2 = true, LoadWeapon3 = true;
    bool Ready = false;

protected:
    void OnStart() override;
    /// For each slot, whether `Prepare` fills it.
    virtual std::vector<bool> SlotsToLoad() const { return {LoadWeapon0, LoadWeapon1, LoadWeapon2, LoadWeapon3}; }
    /// Whether a slot whose unknown weapon has reset the loadout is filled again at once.
    virtual bool RefillsAfterReset() const { return false; }
    /// Whether the debug log lists the slots that arrive from the owner.
    virtual bool LogsItemNames() const { return true; }
    /// The player's loadout for the room's mode.
    static GamemodeItemsInInventory& SavedLoadout();
    bool IsSlot(int slot) const { return slot >= 0 && slot < std::ssize(Items); }

    virtual void SyncWeaponList(std::int16_t slot, const std::string& name, const std::string& skin);
    virtual void SyncSetHowChangeItem(std::int16_t slot, std::int16_t value, std::uint8_t field);
    virtual void DoSyncInventory(const std::vector<MilitaryItem>& items);

private:
    enum class Taken { Nothing, Whole, Ammunition };

    void OnCreate() override { Prepare(); }
    const MilitaryItem* FindHeld(std::string_view name) const;
    Taken Place(MilitaryItem& item, bool justAmmo);
    void SpawnDrop(const std::string& resource, const MilitaryItem& item);
    void StepBackFrom(std::string_view name);
};

/// Gives the zombies other slots of the loadout than the humans.
class InventoryZombieMode : public InventoryMilitary {
public:
    static void Describe(TypeInfo<InventoryZombieMode>& type);

    bool LoadWeapon0_Zombie = true, LoadWeapon1_Zombie = true, LoadWeapon2_Zombie = true, LoadWeapon3_Zombie = true;

private:
    std::vector<bool> SlotsToLoad() const override;
};

} // namespace game
