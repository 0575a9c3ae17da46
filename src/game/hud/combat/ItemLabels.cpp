/*
 * Turns the inventory's selection events into labels for weapons, clues and heal stations. Each
 * component subscribes on creation and redraws only when an event arrives, with no polling in
 * between. The murder variant handles clues itself and passes everything else to the base handler,
 * which hides the panel for items that are not weapons.
 */
#include "game/hud/combat/ItemLabels.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/Virtual.h"
#include "game/inventory/InventoryBase.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/modes/murder/MurderClueController.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/tools/HealstationController.h"

namespace game {

REGISTER_COMPONENT(ShowHitedObject, Component);
REGISTER_COMPONENT(ShowHitedObjectMurder, ShowHitedObject);
REGISTER_COMPONENT(ShowHitedHealstationInfo, Component);

void ShowHitedWeapon::Describe(TypeInfo<ShowHitedWeapon>& type) {
    type.Field("All", &ShowHitedWeapon::All)
        .Field("Name", &ShowHitedWeapon::Name)
        .Field("Icon", &ShowHitedWeapon::Icon);
}

// Activates the panel last, so it never appears with the previous item's name or picture.
void ShowHitedWeapon::Show(const std::string& name, const Asset<Picture>& icon) const {
    Name->SetText(name);
    Icon->Picture = icon;
    All->SetActive(true);
}

void ShowHitedObject::Describe(TypeInfo<ShowHitedObject>& type) {
    type.Field("Inventory", &ShowHitedObject::Inventory).Field("HitedWeapon", &ShowHitedObject::HitedWeapon);
}

void ShowHitedObject::OnCreate() {
    HideWeaponButton();
    Inventory->OnItemSelectChanged.Add(this, &ShowHitedObject::OnHitedUpdate);
}

void ShowHitedObject::OnHitedUpdate(bool has, Ref<ItemDataBase> item) {
    // The item is read only when the flag says there is one; the order of this test matters.
    if (!has || item->Token != "Weapon") return HideWeaponButton();
    const Ref<ItemDataWeapon> weapon = item.As<ItemDataWeapon>();
    if (!weapon || weapon->MyType != ItemDataType::MilitaryItem) return;
    // A weapon without a row in the controller's table has no name or icon to show, so the panel
    // is hidden.
    if (const WeaponInfo* row = Inventory->WeaponController->FindWeapon(weapon->OverrideItem.Name))
        HitedWeapon.Show(row->ShowName, row->Icon);
    else
        HideWeaponButton();
}

void ShowHitedObjectMurder::Describe(TypeInfo<ShowHitedObjectMurder>& type) {
    type.Field("ClueController", &ShowHitedObjectMurder::ClueController);
}

void ShowHitedObjectMurder::OnHitedUpdate(bool has, Ref<ItemDataBase> item) {
    const bool isClue = has && item->Token == "Clue" && item->MyType == ItemDataType::InvokeMe;
    // The role is looked up for clues alone, so other items never need a player record here.
    const RoleInfo* role = isClue ? Virtual::v->MyPlayer()->getMyRole() : nullptr;
    // A clue seen by any other team goes to the base handler, whose token test then hides the
    // panel.
    if (role && role->UniqueTeamID == 0)
        HitedWeapon.Show(ClueController->ShowName(), ClueController->Icon);
    else
        ShowHitedObject::OnHitedUpdate(has, item);
}

void ShowHitedHealstationInfo::Describe(TypeInfo<ShowHitedHealstationInfo>& type) {
    type.Field("Inventory", &ShowHitedHealstationInfo::Inventory)
        .Field("Info", &ShowHitedHealstationInfo::Info)
        .Field("HealButton", &ShowHitedHealstationInfo::HealButton);
}

void ShowHitedHealstationInfo::OnCreate() {
    // Reports an empty selection to itself, which hides the button and clears the text before the
    // first event.
    OnHitedUpdate(false, {});
    Inventory->OnItemSelectChanged.Add(this, &ShowHitedHealstationInfo::OnHitedUpdate);
}

void ShowHitedHealstationInfo::OnHitedUpdate(bool has, Ref<ItemDataBase> item) {
    const bool isStation = has && item->Token == "Healstation";
    HealButton->SetActive(isStation);
    const Ref<HealstationController> station = item.As<HealstationController>();
    // Needs both the token and the actual type; the percentage is the one at the time of the
    // event.
    Info->SetText(isStation && station ? fmt::format("{}%", station->HealthPersent) : "");
}

} // namespace game
