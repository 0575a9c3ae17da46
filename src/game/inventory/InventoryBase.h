#pragma once

#include "game/framework/Callbacks.h"
#include "game/inventory/MilitaryItem.h"
#include "network/VelmoraSyncView.h"

namespace game {

class Mobile;
class PhysicsCaster;
class WeaponController;

/// Chooses one counter of a slot.
enum class InventoryHowMuchField : std::uint8_t { AmmoIN, AmmoHas, MaxAmmo };

/// What a character carries. This base has no slots; it reads the owner's drop, pick-up and use keys.
class InventoryBase : public Component {
public:
    static void Describe(TypeInfo<InventoryBase>& type);

    Ref<VelmoraSyncView> View() const { return RView; }

    /// Fills the slots from the saved loadout, on the owner and at most once.
    virtual void Prepare() {}
    virtual std::vector<ItemBase> Slots() const { return {}; }
    /// The slots that hold something, in order; never an empty list.
    std::vector<LastWeapon> WeaponHas() const;
    /// The same in place of what `weapons` held, reusing its room: every player's list is refreshed each frame.
    virtual void WeaponHas(std::vector<LastWeapon>& weapons) const;
    /// Picks up ammunition that lies nearby.
    virtual void GetItemUpdate() {}
    virtual bool AddItem(Ref<ItemDataBase>) { return false; }
    virtual void RemoveItem(const std::string& /*name*/, bool /*changeWeapon*/) {}
    virtual bool InventoryContains(std::string_view) const { return false; }
    virtual std::int16_t AmmoHas(std::string_view) const { return 0; }
    /// The slot of that name, empty or not.
    virtual std::int16_t GetRealyID(std::string_view) const { return 0; }
    virtual void SetHowMuch(std::int16_t /*slot*/, std::int16_t /*value*/, InventoryHowMuchField) {}
    virtual std::int16_t GetHowMuch(std::int16_t /*slot*/, InventoryHowMuchField) const { return -1; }
    /// True when something was dropped.
    virtual bool DropItem(std::int16_t slot);

    /// The slot of the held weapon, or -1.
    std::int16_t findWeaponID() const;
    void InvokeInventoryChanged() const { OnInventoryChanged.Raise(); }

    /// How far away, and on which layers, ammunition is picked up.
    float CanGetRadius = 3;
    LayerMask Mask;
    Ref<game::WeaponController> WeaponController;
    Ref<Transform> DropPoint;
    Ref<PhysicsCaster> Caster;
    Ref<Mobile> mobile;
    Ref<VelmoraSyncView> RView;

    /// Raised in every frame on the owner.
    VoidInventoryItem OnItemSelectChanged;
    VoidMethod OnInventoryChanged;

protected:
    void OnStart() override;
    /// The drop point; behind the character when that would put an item into a wall.
    Vec3 DropPosition() const;

private:
    void OnUpdate() override;
    Ref<ItemDataBase> ItemUnderCrosshair() const;
    void Use(Ref<ItemDataBase> item);
};

} // namespace game
