#pragma once

#include "game/inventory/InventoryMilitary.h"

namespace game {

/// Ten slots, filled from a loadout that repairs itself. Nothing is dropped at death.
class InventorySandbox : public InventoryMilitary {
public:
    static void Describe(TypeInfo<InventorySandbox>& type);

    using InventoryMilitary::PrepareWeapon;
    /// An index beyond the saved loadout resets that to its defaults, and leaves the slot as it was.
    void PrepareWeapon(std::int16_t slot, std::int16_t loadoutIndex, bool retry) override;
    std::int16_t GetHowMuch(std::int16_t slot, InventoryHowMuchField field) const override;
    void SetHowMuch(std::int16_t slot, std::int16_t value, InventoryHowMuchField field) override;

    bool LoadWeapon4 = true, LoadWeapon5 = true, LoadWeapon6 = true;
    bool LoadWeapon7 = true, LoadWeapon8 = true, LoadWeapon9 = true;
    /// Held first.
    std::string DefaultWeaponName;

private:
    void OnStart() override;
    std::vector<bool> SlotsToLoad() const override;
    bool RefillsAfterReset() const override { return true; }
    bool LogsItemNames() const override { return false; }
    void SyncSetHowChangeItem(std::int16_t slot, std::int16_t value, std::uint8_t field) override;
    void ReportBadSlot(std::string_view operation, int slot, std::optional<int> value,
                       InventoryHowMuchField field) const;
};

} // namespace game
