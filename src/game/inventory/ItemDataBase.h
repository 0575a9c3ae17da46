#pragma once

#include "game/inventory/MilitaryItem.h"
#include "network/VelmoraSyncView.h"

namespace game {

/// What the use key does with a world item: the first two are picked up, the last is pressed.
enum class ItemDataType : std::uint8_t { ItemBase, MilitaryItem, InvokeMe };

/// Something that lies in the world, to be picked up or used.
class ItemDataBase : public Component {
public:
    static void Describe(TypeInfo<ItemDataBase>& type);

    Ref<VelmoraSyncView> View() const { return RView; }

    /// The use key went down on it, and is held on it.
    virtual void InvokeMeDown() {}
    virtual void InvokeMePress() {}
    /// Asks the owner to remove it for everybody.
    void SyncDestroy();

    Ref<VelmoraSyncView> RView;
    ItemDataType MyType = ItemDataType::ItemBase;
    /// "Ammo", "Weapon", "Clue" or "Healstation".
    std::string Token;

protected:
    virtual void DestroyAll();
    virtual void SyncDATA(const Bytes&) {}
    virtual void SyncMinus() {}
};

/// A weapon or ammunition, placed in the map or dropped.
class ItemDataWeapon : public ItemDataBase {
public:
    static void Describe(TypeInfo<ItemDataWeapon>& type);

    MilitaryItem OverrideItem;
    /// For an item of the map: the prefab that watches it, and the one that takes its place at the next round.
    std::string ItemObserverName = "ItemObserver";
    std::string SpawnResourceName;
    /// Taken without a key when near, and used up at once.
    bool JustAmmo = false;
    /// The record of a dropped item has arrived.
    bool Synced = false;

private:
    void OnStart() override;
    void SyncDATA(const Bytes& data) override;
};

} // namespace game
