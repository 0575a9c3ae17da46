#pragma once

#include "game/framework/TranslatedText.h"
#include "game/match/GameMode_Base.h"

namespace game {

class InventoryMilitary;

/// Hands the local character the weapons that the Murder mode awards, from the saved loadout.
class Murder_PlayerRoleItems : public GameMode_Base {
public:
    static void Describe(TypeInfo<Murder_PlayerRoleItems>& type);

    /// Each also says so in the chat.
    void PrepareKnife();
    void PrepareMagnum();
    /// A weapon that the catalogue lacks resets the loadout, and is tried once more.
    virtual void PrepareWeapon(std::int16_t slot, std::int16_t loadoutIndex);

    TranslatedText YouGotGun, YouGotKnife;
    Ref<InventoryMilitary> Inventory;

private:
    void StartMe() override;
    void OnRoundStarted();
};

} // namespace game
