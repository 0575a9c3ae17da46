#pragma once

#include "game/framework/TranslatedText.h"
#include "game/match/GameMode_Base.h"

namespace game {

class InventoryMilitary;

/// Hands the local character the weapons that the Murder mode awards, from the saved loadout.
class Murder_PlayerRoleItems : public GameMode_Base {
public:
    static void Describe(TypeInfo<Murder_PlayerRoleItems>& type);

    void PrepareMagnum();
    virtual void PrepareWeapon(std::int16_t slot, std::int16_t loadoutIndex);

    TranslatedText YouGotGun;
    Ref<InventoryMilitary> Inventory;
};

} // namespace game
