/*
 * Carries out what a bought role item does: OnBuyed calls into the inventory, the health, the
 * rules, the chat or a scene object, and returns whether it worked. CanBeBuyed only asks and
 * changes nothing. The references come from the fields named in Describe and must be set before a
 * purchase.
 */
#include "game/inventory/RoleItemBase.h"

#include "game/character/PlayerHealth.h"
#include "game/character/PlayerRules.h"
#include "game/inventory/InventoryMilitary.h"
#include "game/social/chat/ChatControl.h"

namespace game {

REGISTER_COMPONENT(RoleItemBase, Component);
REGISTER_COMPONENT(Role_AddItem, RoleItemBase);
REGISTER_COMPONENT(Role_AddRadar, RoleItemBase);
REGISTER_COMPONENT(Role_Armor, RoleItemBase);
REGISTER_COMPONENT(Role_Hide, RoleItemBase);
REGISTER_COMPONENT(Role_Mute, RoleItemBase);

void RoleItemBase::Describe(TypeInfo<RoleItemBase>& type) {
    type.Field("OneBuy", &RoleItemBase::OneBuy);
}

void Role_AddItem::Describe(TypeInfo<Role_AddItem>& type) {
    type.Field("Inventory", &Role_AddItem::Inventory).Field("ItemData", &Role_AddItem::ItemData);
}

bool Role_AddItem::CanBeBuyed() const {
    // A free slot is not enough: an item of the same name that is already held blocks the
    // purchase.
    return Inventory->HasEmptySlot(ItemData) && !Inventory->HasItem(ItemData.Name);
}

bool Role_AddItem::OnBuyed() {
    // The inventory gets a copy, so ItemData stays unchanged as the pattern for the next purchase.
    MilitaryItem item = ItemData.Clone();
    // A refused item comes back as false, while the other effects here report true after their
    // calls.
    return Inventory->AddItem(item);
}

void Role_AddRadar::Describe(TypeInfo<Role_AddRadar>& type) {
    type.Field("RadarActive", &Role_AddRadar::RadarActive);
}

bool Role_AddRadar::OnBuyed() {
    RadarActive->SetActive(true);
    return true;
}

void Role_Armor::Describe(TypeInfo<Role_Armor>& type) {
    type.Field("Health", &Role_Armor::Health);
}

bool Role_Armor::OnBuyed() {
    Health->UpdateDamagePersent(DamageFactor);
    Health->RegisterBodyData(std::string(BodyToken));
    return true;
}

void Role_Hide::Describe(TypeInfo<Role_Hide>& type) {
    type.Field("Rules", &Role_Hide::Rules);
}

bool Role_Hide::OnBuyed() {
    Rules->UpdateShowPlayerInfo(false);
    return true;
}

bool Role_Mute::OnBuyed() {
    // Role_Mute has no reference of its own and reaches the chat through the shared Virtual::v.
    Virtual::v->Chat()->MuteCommuticate();
    return true;
}

} // namespace game
