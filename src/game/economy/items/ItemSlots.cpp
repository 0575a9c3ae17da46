/*
 * Connects a selection page to the list in the save record that it edits. The base class reads,
 * equips and saves by index, while its subclasses say which list is meant and whether equipping
 * also grants ownership. The list is looked up on each call and never kept, so a slot follows a
 * change of game mode at once.
 */
#include "game/economy/items/ItemSlots.h"

#include "game/profile/SaveController.h"

namespace game {

namespace {

PlayerInventory& Inventory() {
    return SaveController::instance->Data.Inventory;
}

} // namespace

REGISTER_COMPONENT(ItemSlot, Component);

void ItemSlot::Describe(TypeInfo<ItemSlot>& type) {
    type.Field("MyContainerID", &ItemSlot::MyContainerID).Field("Category", &ItemSlot::Category);
}

ItemInInventory ItemSlot::GetMyItem() {
    if (MyContainerID >= Items().size()) ResetItems();
    return MyContainerID < Items().size() ? Items()[MyContainerID] : ItemInInventory();
}

std::vector<ItemInInventory> ItemSlot::GetClassItems() const {
    return Inventory().GetPlayerItemsByCategory(Category);
}

void ItemSlot::SetCurrentItem(const std::string& name, const std::string& skin) {
    // Ownership is added before Equip, whose single save then covers both changes.
    if (Grants()) Inventory().AddItemToInventory(Category, name, skin, false);
    Equip({Category, name, skin});
}

void ItemSlot::SetCurrentItem(const std::string& name, const std::vector<std::string>& data) {
    if (Grants()) Inventory().AddItemToInventory(Category, name, data, false);
    Equip({Category, name, data});
}

void ItemSlot::Equip(ItemInInventory item) {
    // Unlike GetMyItem, this doesn't reset a list that is too short: the index must exist, or it
    // throws before saving.
    Items().at(MyContainerID) = std::move(item);
    SaveController::instance->SaveAll();
}

REGISTER_COMPONENT(MenuWeaponHelperBase, ItemSlot);

void MenuWeaponHelperBase::Describe(TypeInfo<MenuWeaponHelperBase>& type) {
    type.Field("Gamemode", &MenuWeaponHelperBase::Gamemode);
}

void MenuWeaponHelperBase::ResetItems() {
    Inventory().GetPlayerPreset(Gamemode).ResetGameItems();
}

std::vector<ItemInInventory>& MenuWeaponHelperBase::Items() {
    return Inventory().GetPlayerPreset(Gamemode).GameItems();
}

REGISTER_COMPONENT(MenuItemHelperBase, ItemSlot);

void MenuItemHelperBase::ResetItems() {
    Inventory().ResetMiscItems();
}

std::vector<ItemInInventory>& MenuItemHelperBase::Items() {
    return Inventory().MiscItems();
}

REGISTER_COMPONENT(LoadoutChoice, Component);

void LoadoutChoice::Describe(TypeInfo<LoadoutChoice>& type) {
    type.Field("Slots", &LoadoutChoice::Slots).Action("Choose", &LoadoutChoice::Choose);
}

void LoadoutChoice::Choose(GamemodeType mode) {
    // Changing the field is enough, as the slots use it to find their preset on the next read or
    // write.
    for (const Ref<MenuWeaponHelperBase>& slot : Slots) slot->Gamemode = mode;
}

} // namespace game
