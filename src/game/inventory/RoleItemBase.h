#pragma once

#include "game/inventory/MilitaryItem.h"

namespace game {

class InventoryMilitary;
class PlayerHealth;
class PlayerRules;

/// What an item of a role shop does.
class RoleItemBase : public Component {
public:
    static void Describe(TypeInfo<RoleItemBase>& type);

    virtual bool CanBeBuyed() const { return true; }
    /// Applies the effect; false when it could not.
    virtual bool OnBuyed() { return false; }

    /// Sold once to each character.
    bool OneBuy = false;
};

/// Puts something into a free slot.
class Role_AddItem : public RoleItemBase {
public:
    static void Describe(TypeInfo<Role_AddItem>& type);
    bool CanBeBuyed() const override;
    bool OnBuyed() override;

    Ref<InventoryMilitary> Inventory;
    MilitaryItem ItemData;
};

/// Switches the radar on.
class Role_AddRadar : public RoleItemBase {
public:
    static void Describe(TypeInfo<Role_AddRadar>& type);
    bool OnBuyed() override;

    Ref<SceneObject> RadarActive;
};

/// Softens every hit, and shows on the wearer's body.
class Role_Armor : public RoleItemBase {
public:
    static void Describe(TypeInfo<Role_Armor>& type);
    static constexpr float DamageFactor = 0.7f;
    static constexpr std::string_view BodyToken = "Armor";
    bool OnBuyed() override;

    Ref<PlayerHealth> Health;
};

/// Keeps the buyer's name and health from the others.
class Role_Hide : public RoleItemBase {
public:
    static void Describe(TypeInfo<Role_Hide>& type);
    bool OnBuyed() override;

    Ref<PlayerRules> Rules;
};

/// Silences the room for a while.
class Role_Mute : public RoleItemBase {
public:
    bool OnBuyed() override;
};

} // namespace game
