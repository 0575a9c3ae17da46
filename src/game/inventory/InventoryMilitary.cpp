/*
 * Keeps a character's weapon slots and copies them from the owner to the other clients. Prepare
 * fills the slots from the saved loadout; afterwards pick-ups, removals and drops change Items on
 * the owner. Changes travel in three sizes: DoSyncInventory carries the whole list, SyncWeaponList
 * one weapon and SyncSetHowChangeItem one counter, and each receiver ignores the call on the
 * owner's side. A slot is freed by its Empty flag and not by erasing it, so slot indices stay
 * stable. InventoryZombieMode only changes which slots are loaded.
 */
#include "game/inventory/InventoryMilitary.h"

#include "core/Text.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "game/character/PlayerDNA.h"
#include "game/character/PlayerHealth.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/Virtual.h"
#include "game/inventory/DropItemCollector.h"
#include "game/inventory/ItemDataBase.h"
#include "game/match/Gamemode_Main.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/match/vote/MapChanger.h"
#include "game/profile/SaveController.h"
#include "game/weapons/WeaponController.h"
#include "protocol/NetDataWriter.h"

#include <algorithm>

namespace game {
namespace {

/// Null for a value that names no counter.
std::int16_t MilitaryItem::*CounterOf(InventoryHowMuchField field) {
    switch (field) {
    case InventoryHowMuchField::AmmoIN: return &MilitaryItem::AmmoIN;
    case InventoryHowMuchField::AmmoHas: return &MilitaryItem::AmmoHas;
    case InventoryHowMuchField::MaxAmmo: return &MilitaryItem::MaxAmmo;
    }
    // Reached when a byte received from a peer has been cast to the enum without matching an
    // enumerator.
    return nullptr;
}

bool IsNothing(std::string_view name) {
    return name.empty() || name == NoItem;
}

} // namespace

REGISTER_COMPONENT(InventoryMilitary, InventoryBase);
REGISTER_COMPONENT(InventoryZombieMode, InventoryMilitary);

void InventoryMilitary::Describe(TypeInfo<InventoryMilitary>& type) {
    type.Field("Items", &InventoryMilitary::Items)
        .Field("Health", &InventoryMilitary::Health)
        .Field("LoadWeapon0", &InventoryMilitary::LoadWeapon0)
        .Field("LoadWeapon1", &InventoryMilitary::LoadWeapon1)
        .Field("LoadWeapon2", &InventoryMilitary::LoadWeapon2)
        .Field("LoadWeapon3", &InventoryMilitary::LoadWeapon3)
        .State("Ready", &InventoryMilitary::Ready)
        .Remote("SyncWeaponList", &InventoryMilitary::SyncWeaponList)
        .Remote("SyncSetHowChangeItem", &InventoryMilitary::SyncSetHowChangeItem)
        .Remote("DoSyncInventory", &InventoryMilitary::DoSyncInventory);
}

void InventoryMilitary::OnStart() {
    if (RView->IsMine()) {
        // Only the owner listens for the death, so the items are not dropped once per client.
        Health->OnDie.Add(this, &InventoryMilitary::DropAllItems);
        if (!WeaponController->WeaponLastFrame.empty()) WeaponController->ChangeWeaponTo(0);
    }
    InventoryBase::OnStart();
}

GamemodeItemsInInventory& InventoryMilitary::SavedLoadout() {
    return Virtual::Save()->Data.Inventory.GetPlayerPreset(static_cast<GamemodeType>(Virtual::getGamemodeID()));
}

// Slot n takes entry n of the loadout. Slots that SlotsToLoad leaves out keep what they were
// configured with, and indices beyond Items are turned away by PrepareWeapon.
void InventoryMilitary::Prepare() {
    if (Ready || !RView->IsMine()) return;
    const std::vector<bool> wanted = SlotsToLoad();
    for (std::int16_t slot = 0; slot < std::ssize(wanted); ++slot)
        if (wanted[slot]) PrepareWeapon(slot, slot, RefillsAfterReset());
    SyncInventory();
    WeaponController->UpdateWeaponLastFrame();
    // Set last, so the Ready state turns true only when the slots are filled and sent.
    Ready = true;
}

// Resolves a loadout entry to a weapon name, then leaves the filling to the overload that takes
// names. A missing or blank entry empties the slot. Errors are caught here, so one bad entry does
// not stop Prepare from reaching the remaining slots.
void InventoryMilitary::PrepareWeapon(std::int16_t slot, std::int16_t loadoutIndex, bool retry) {
    if (!IsSlot(slot)) return;
    try {
        const std::vector<ItemInInventory> loadout = SavedLoadout().GameItems();
        if (loadoutIndex < 0 || loadoutIndex >= std::ssize(loadout) || IsNothing(loadout[loadoutIndex].ItemName)) {
            Items[slot].Empty = true;
            return;
        }
        // Refers to the local copy of the loadout, so the name can still be logged after
        // ResetGameItems.
        const ItemInInventory& saved = loadout[loadoutIndex];
        if (WeaponController->FindWeapon(saved.ItemName)) {
            PrepareWeapon(slot, saved.ItemName, saved.SkinName());
            // The slot was filled on this client only, so the others are told separately.
            return DoSyncWeaponList(slot, saved.ItemName, saved.SkinName());
        }
        SavedLoadout().ResetGameItems();
        Log::Info("Not Found Weapon SKIN for {}", saved.ItemName);
        // Without a retry the loadout is reset but this slot keeps its present content.
        if (!retry) return;
        // The defaults get one try, so that a bad default cannot repeat without end.
        const std::string& name = SavedLoadout().GameItems().at(loadoutIndex).ItemName;
        // The throw ends in the catch below, which logs the slot and the loadout index. A blank
        // default passes on purpose: the call that follows marks the slot empty.
        if (!IsNothing(name) && !WeaponController->FindWeapon(name)) throw std::runtime_error("unknown weapon " + name);
        PrepareWeapon(slot, loadoutIndex, false);
    } catch (const std::exception& error) {
        Log::Error("Weapon skin set ERROR ItemID {} SaveID {} {}", slot, loadoutIndex, error.what());
    }
}

// Runs on the owner while it prepares and on the other clients through SyncWeaponList. A blank
// name only raises the Empty flag; the old name and counters remain until ClearIfEmpty or a new
// weapon replaces them.
void InventoryMilitary::PrepareWeapon(std::int16_t slot, const std::string& name, const std::string& skin) {
    if (!IsSlot(slot)) return;
    MilitaryItem& item = Items[slot];
    item.Empty = IsNothing(name);
    if (item.Empty) return;
    item.Name = name;
    item.SkinName = skin;
    Log::Debug("Do sync Weapon {}", name);
    if (const WeaponInfo* row = WeaponController->FindWeapon(name)) {
        item.AmmoIN = row->AmmoInMax;
        // The reserve starts full and its size becomes the limit: a row with AmmoInMax 30 and
        // AmmoMax 90 gives AmmoIN 30, AmmoHas 90 and MaxAmmo 90. A name without a row keeps the
        // slot's former counters.
        item.MaxAmmo = item.AmmoHas = row->AmmoMax;
    }
}

// Packs the held weapons without gaps, so a position in the result is not a slot index: with slot
// 1 of three empty, slot 2 appears at position 1. Counting first sizes the list once, and
// assigning field by field reuses the strings already in it.
void InventoryMilitary::WeaponHas(std::vector<LastWeapon>& weapons) const {
    const auto held = static_cast<std::size_t>(std::ranges::count(Items, false, &MilitaryItem::Empty));
    weapons.resize(std::max<std::size_t>(held, 1));
    auto next = weapons.begin();
    for (const MilitaryItem& item : Items) {
        if (item.Empty) continue;
        next->Weapon = item.Name;
        next->Skin = item.SkinName;
        next->NotDropable = item.NotDropable;
        ++next;
    }
    if (held == 0) weapons[0] = {std::string(NoItem), "", true};
}

// The pointer leads into Items and lasts only until that list is replaced or resized.
const MilitaryItem* InventoryMilitary::FindHeld(std::string_view name) const {
    const auto found = std::ranges::find_if(Items, [&](const MilitaryItem& item) { return item.Holds(name); });
    return found == Items.end() ? nullptr : &*found;
}

bool InventoryMilitary::HasEmptySlot(const MilitaryItem& item) const {
    return std::ranges::any_of(
        Items, [&](const MilitaryItem& slot) { return slot.Empty && slot.ItemClass == item.ItemClass; });
}

std::int16_t InventoryMilitary::AmmoHas(std::string_view name) const {
    const MilitaryItem* item = FindHeld(name);
    return item ? item->AmmoHas : 0;
}

// Compares names without looking at the Empty flag, unlike FindHeld, which goes by Holds.
std::int16_t InventoryMilitary::GetRealyID(std::string_view name) const {
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (Items[i].Name == name) return static_cast<std::int16_t>(i);
    Log::Error("Waiting for inventory");
    return -1;
}

std::int16_t InventoryMilitary::GetHowMuch(std::int16_t slot, InventoryHowMuchField field) const {
    const auto counter = CounterOf(field);
    if (!counter) Log::Error("Bad Inventory!");
    // An unknown counter and a slot out of range both read as 0, which a caller cannot tell from a
    // counter that has run out.
    return counter && IsSlot(slot) ? Items[slot].*counter : 0;
}

// The message goes to the other clients only, so the value is written here first. The counter
// travels as a byte, which SyncSetHowChangeItem turns back into the enum.
void InventoryMilitary::SetHowMuch(std::int16_t slot, std::int16_t value, InventoryHowMuchField field) {
    const auto counter = CounterOf(field);
    if (!counter)
        Log::Error("Bad Inventory!");
    else if (IsSlot(slot))
        Items[slot].*counter = value;
    RView->RPC("SyncSetHowChangeItem", *this, RpcTarget::OthersBuffered, slot, value, static_cast<std::uint8_t>(field));
}

void InventoryMilitary::SyncSetHowChangeItem(std::int16_t slot, std::int16_t value, std::uint8_t field) {
    if (RView->IsMine()) return;
    Log::Debug("SyncSetHowChangeItem {} {} {}", slot, value, field);
    const auto counter = CounterOf(static_cast<InventoryHowMuchField>(field));
    if (!counter)
        Log::Error("BadInventory!");
    else if (IsSlot(slot))
        Items[slot].*counter = value;
}

void InventoryMilitary::SyncInventory() {
    if (!RView->IsMine()) return;
    Log::Debug("SyncITEM");
    // Freed slots are only flagged until now; clearing them first means the list that goes out has
    // been through ClearIfEmpty.
    for (MilitaryItem& item : Items) item.ClearIfEmpty();
    RView->RPC("DoSyncInventory", *this, RpcTarget::OthersBuffered, Items);
}

void InventoryMilitary::DoSyncInventory(const std::vector<MilitaryItem>& items) {
    Log::Debug("DidSyncITEM {}", BoolText(RView->IsMine()));
    if (LogsItemNames())
        for (const MilitaryItem& item : items) Log::Debug("{}", item.Name);
    // Replaces the whole list, the number of slots included. The owner's list is the source and is
    // never overwritten.
    if (!RView->IsMine()) Items = items;
}

void InventoryMilitary::DoSyncWeaponList(std::int16_t slot, const std::string& name, const std::string& skin) {
    RView->RPC("SyncWeaponList", *this, RpcTarget::OthersBuffered, slot, name, skin);
}

void InventoryMilitary::SyncWeaponList(std::int16_t slot, const std::string& name, const std::string& skin) {
    if (!RView->IsMine()) PrepareWeapon(slot, name, skin);
}

// Takes at most one box per call; others in range wait for the next one. A box that AddItem
// refuses, for instance because the reserve is full, does not end the search.
void InventoryMilitary::GetItemUpdate() {
    for (const Ref<Collider>& collider : Physics::OverlapSphere(GetTransform().Position(), CanGetRadius, Mask)) {
        const Ref<ItemDataWeapon> item = collider->Get<ItemDataWeapon>();
        if (!item || collider->Object().Tag() != "Item" || item->Token != "Ammo" || !item->JustAmmo) continue;
        const bool taken = AddItem(Ref<ItemDataBase>(item));
        Log::Info("{}", BoolText(taken));
        if (taken) return;
    }
}

// Walks the slots in order and stops at the first of the item's class that can take something.
// Both `slot` and `item` may change: what moves into the reserve is subtracted from the record, so
// the caller is left with the remainder.
InventoryMilitary::Taken InventoryMilitary::Place(MilitaryItem& item, bool justAmmo) {
    for (MilitaryItem& slot : Items) {
        if (slot.ItemClass != item.ItemClass) continue;
        // A box of rounds would otherwise turn into the gun that it is for.
        if (slot.Empty && !justAmmo) {
            slot = item;
            return Taken::Whole;
        }
        // With 70 of 90 rounds in the slot and 30 in the item, min(20, 30) moves 20, leaving 90
        // and 10. A full slot or a spent item gives 0 and the search goes on.
        const int rounds = std::min<int>(slot.MaxAmmo - slot.AmmoHas, item.AmmoHas);
        if (!slot.Holds(item.Name) || rounds <= 0) continue;
        slot.AmmoHas = static_cast<std::int16_t>(slot.AmmoHas + rounds);
        item.AmmoHas = static_cast<std::int16_t>(item.AmmoHas - rounds);
        return Taken::Ammunition;
    }
    return Taken::Nothing;
}

bool InventoryMilitary::AddItem(Ref<ItemDataBase> item) {
    const Ref<ItemDataWeapon> weapon = item.As<ItemDataWeapon>();
    if (!weapon || weapon->MyType != ItemDataType::MilitaryItem) return false;
    // A peer wrote the record. A weapon that cannot be held could never be dropped again either.
    const WeaponInfo* row = WeaponController->FindWeapon(weapon->OverrideItem.Name);
    // Place copies the Empty flag along with the record, so an empty one would use up the pick-up
    // and leave the slot free.
    if (!row || weapon->OverrideItem.Empty) return false;
    const Taken taken = Place(weapon->OverrideItem, weapon->JustAmmo);
    if (taken == Taken::Nothing) return false;
    // A box disappears once any of its rounds are taken, even if some are left over. A weapon that
    // only gave up reserve rounds stays in the world.
    if (taken == Taken::Whole || weapon->JustAmmo) weapon->SyncDestroy();
    SyncInventory();
    WeaponController->PickUpSource->PlayOnce(row->PickUpAudio);
    return true;
}

bool InventoryMilitary::AddItem(MilitaryItem& item) {
    if (Place(item, false) == Taken::Nothing) return false;
    SyncInventory();
    return true;
}

void InventoryMilitary::RemoveItem(const std::string& name, bool changeWeapon) {
    const MilitaryItem* item = FindHeld(name);
    if (!item) return;
    // FindHeld returns a pointer to const, so its distance from the start of Items gives the index
    // for the write.
    Items[item - Items.data()].Empty = true;
    if (changeWeapon) StepBackFrom(name);
    SyncInventory();
}

// Switches only if the weapon that goes is the one in hand; losing another one leaves the current
// choice alone.
void InventoryMilitary::StepBackFrom(std::string_view name) {
    if (WeaponController->CurrentWeapon.Weapon.Name == name) WeaponController->ChangeWeaponDirection(-1);
}

// Drops are possible only while a round is running. The slot is emptied after the spawn has gone
// through, so a name without a resource or an exception leaves the weapon where it was.
bool InventoryMilitary::DropItem(std::int16_t slot) {
    const Ref<Gamemode_Main> mode = Virtual::v->GameModeBase();
    if (!mode || !mode->RoundInProgress || mode->ReStartInProgress) return false;
    if (!IsSlot(slot) || Items[slot].Empty || Items[slot].NotDropable) return false;

    // A copy, so the record that is sent and the name for StepBackFrom do not depend on the slot
    // afterwards.
    const MilitaryItem item = Items[slot];
    std::string resource;
    try {
        resource = DropItemCollector::instance->FindResource(item.Name);
        if (resource.empty() || resource == DropItemCollector::BadName) return false;
        SpawnDrop(resource, item);
    } catch (const std::exception& error) {
        Log::Error("Error with {} {}", resource, error.what());
        return false;
    }
    Items[slot].Empty = true;
    StepBackFrom(item.Name);
    return true;
}

// Creates the object first and then sends it the record, because the call needs the new object's
// view. AllBuffered includes this client, so its own copy gets the data the same way. The mode is
// used without a null check: DropItem has already made sure that there is one.
void InventoryMilitary::SpawnDrop(const std::string& resource, const MilitaryItem& item) {
    const Ref<SceneObject> drop = Virtual::InstantiateGlobal(resource, DropPosition(), DropPoint->Rotation());
    NetDataWriter writer;
    item.Serialize(writer);
    drop->Get<VelmoraSyncView>()->RPC("SyncDATA", *drop->Get<ItemDataBase>(), RpcTarget::AllBuffered,
                                      writer.CopyData());
    if (const Ref<PlayerDNA> trace = drop->Get<PlayerDNA>()) trace->UpdateDNA_ToMe();
    const Ref<Gamemode_Main> mode = Virtual::v->GameModeBase();
    Virtual::v->ClearOnRoundEnd(drop, true, mode->WeaponTimeLimited, mode->WeaponDestroyTime);
}

// Slots that DropItem refuses, such as empty or NotDropable ones, are passed over. The loop can go
// by index because a drop never changes the size of Items.
void InventoryMilitary::DropAllItems() {
    if (!Virtual::onServer() || !MapChanger::instance || MapChanger::instance->MapChangeInProgress) return;
    for (std::int16_t slot = 0; slot < std::ssize(Items); ++slot) DropItem(slot);
}

void InventoryZombieMode::Describe(TypeInfo<InventoryZombieMode>& type) {
    type.Field("LoadWeapon0_Zombie", &InventoryZombieMode::LoadWeapon0_Zombie)
        .Field("LoadWeapon1_Zombie", &InventoryZombieMode::LoadWeapon1_Zombie)
        .Field("LoadWeapon2_Zombie", &InventoryZombieMode::LoadWeapon2_Zombie)
        .Field("LoadWeapon3_Zombie", &InventoryZombieMode::LoadWeapon3_Zombie);
}

// Read once, when Prepare fills the slots; a later change of role does not load them again. A
// player without a record or role gets the same slots as the humans.
std::vector<bool> InventoryZombieMode::SlotsToLoad() const {
    const Ref<PlayerOnServer_Main> record = Virtual::v->MyPlayer();
    const RoleInfo* role = record ? record->getMyRole() : nullptr;
    if (!role || role->Name != "Zombie") return InventoryMilitary::SlotsToLoad();
    return {LoadWeapon0_Zombie, LoadWeapon1_Zombie, LoadWeapon2_Zombie, LoadWeapon3_Zombie};
}

} // namespace game
