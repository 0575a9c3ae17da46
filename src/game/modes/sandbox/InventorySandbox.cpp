/*
 * Adapts the military inventory to ten slots. SlotsToLoad tells which of them to fill,
 * PrepareWeapon checks the loadout index before the base class uses it, and the methods for
 * amounts log a slot that fails IsSlot and then pass the call on unchanged.
 */
#include "game/modes/sandbox/InventorySandbox.h"

#include "game/profile/PlayerInventory.h"
#include "game/weapons/WeaponController.h"

#include <array>

namespace game {

REGISTER_COMPONENT(InventorySandbox, InventoryMilitary);

namespace {

/// The slot number of a character that holds nothing.
constexpr int NoSlot = -1;

std::string NameOf(InventoryHowMuchField field) {
    constexpr std::array names{"AmmoIN", "AmmoHas", "MaxAmmo"};
    const auto index = static_cast<std::size_t>(field);
    // SyncSetHowChangeItem casts a raw byte to the enum, so a value past the names can arrive; 7
    // is then printed as "7" and not used as an index.
    return index < names.size() ? names[index] : std::to_string(index);
}

} // namespace

void InventorySandbox::Describe(TypeInfo<InventorySandbox>& type) {
    type.Field("LoadWeapon4", &InventorySandbox::LoadWeapon4)
        .Field("LoadWeapon5", &InventorySandbox::LoadWeapon5)
        .Field("LoadWeapon6", &InventorySandbox::LoadWeapon6)
        .Field("LoadWeapon7", &InventorySandbox::LoadWeapon7)
        .Field("LoadWeapon8", &InventorySandbox::LoadWeapon8)
        .Field("LoadWeapon9", &InventorySandbox::LoadWeapon9)
        .Field("DefaultWeaponName", &InventorySandbox::DefaultWeaponName);
}

void InventorySandbox::OnStart() {
    // Only the owner picks the first weapon, and only when WeaponLastFrame has entries; the base
    // class starts in either case.
    if (RView->IsMine() && !WeaponController->WeaponLastFrame.empty()) {
        WeaponController->UpdateWeaponLastFrame();
        // A weapon that is not in the list has the index -1, which selects nothing.
        WeaponController->ChangeWeaponTo(WeaponController->FindWeaponIDinHas(DefaultWeaponName));
    }
    InventoryBase::OnStart();
}

std::vector<bool> InventorySandbox::SlotsToLoad() const {
    // The position in the list is the slot number. The first four flags are inherited, the other
    // six belong to this class.
    return {LoadWeapon0, LoadWeapon1, LoadWeapon2, LoadWeapon3, LoadWeapon4,
            LoadWeapon5, LoadWeapon6, LoadWeapon7, LoadWeapon8, LoadWeapon9};
}

void InventorySandbox::PrepareWeapon(std::int16_t slot, std::int16_t loadoutIndex, bool retry) {
    // With ten saved entries, 0 to 9 reach the base class, while 10 and -1 end in the reset below.
    if (loadoutIndex >= 0 && loadoutIndex < std::ssize(SavedLoadout().GameItems()))
        return InventoryMilitary::PrepareWeapon(slot, loadoutIndex, retry);
    Log::Error("The saved loadout has no entry {}", loadoutIndex);
    // This branch does not try the slot again, even with retry set.
    SavedLoadout().ResetGameItems();
}

std::int16_t InventorySandbox::GetHowMuch(std::int16_t slot, InventoryHowMuchField field) const {
    // The report does not stop the call: the base class gets the bad slot too and decides the
    // result.
    if (!IsSlot(slot)) ReportBadSlot("GetHowMuch", slot, std::nullopt, field);
    return InventoryMilitary::GetHowMuch(slot, field);
}

void InventorySandbox::SetHowMuch(std::int16_t slot, std::int16_t value, InventoryHowMuchField field) {
    // Empty hands pass -1 here as a matter of course, so that value is let through without a
    // warning.
    if (!IsSlot(slot) && slot != NoSlot) ReportBadSlot("SetHowMuch", slot, value, field);
    InventoryMilitary::SetHowMuch(slot, value, field);
}

void InventorySandbox::SyncSetHowChangeItem(std::int16_t slot, std::int16_t value, std::uint8_t field) {
    if (!IsSlot(slot)) ReportBadSlot("SyncSetHowChangeItem", slot, value, static_cast<InventoryHowMuchField>(field));
    InventoryMilitary::SyncSetHowChangeItem(slot, value, field);
}

void InventorySandbox::ReportBadSlot(std::string_view operation, int slot, std::optional<int> value,
                                     InventoryHowMuchField field) const {
    // A read has no value, and its part is left out. A write of 30 to slot 12 for the first field
    // ends in "ID=12 howmuch=30 AmmoIN".
    Log::Warning("[InventorySandbox] {} Items is not synced {} but need ID={}{} {}", operation, Items.size(), slot,
                 value ? fmt::format(" howmuch={}", *value) : "", NameOf(field));
}

} // namespace game
