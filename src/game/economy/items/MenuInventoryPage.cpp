/*
 * Gathers the owned weapons of two categories from the save record, matches each with its
 * catalogue entry and hands them to a pool of tiles. The list is built anew on each opening, which
 * also brings up the notice that a click on a row shows again.
 */
#include "game/economy/items/MenuInventoryPage.h"

#include "game/profile/SaveController.h"

namespace game {

namespace {

/// What a loadout holds where a mode gives no weapon. Every player owns it once such a mode has been played.
constexpr std::string_view EmptyHands = "NoneWeapon";

} // namespace

REGISTER_COMPONENT(MenuInventoryPage, MenuBaseScript);

void MenuInventoryPage::Describe(TypeInfo<MenuInventoryPage>& type) {
    type.Field("Rows", &MenuInventoryPage::Rows)
        .Field("AppearanceDBs", &MenuInventoryPage::AppearanceDBs)
        .Field("InventoryInDevelopement", &MenuInventoryPage::InventoryInDevelopement)
        .Action("Selected", &MenuInventoryPage::Selected)
        .Action("HideInventoryInDevelopement", &MenuInventoryPage::HideInventoryInDevelopement);
}

void MenuInventoryPage::TheMenuOpened() {
    InventoryInDevelopement->SetActive(true);
    ReDraw();
}

void MenuInventoryPage::ReDraw() {
    std::vector<ItemLook> looks;
    // The order here is the order of the rows: all primary weapons, then all secondary ones. The
    // placeholder for empty hands is left out, although it can be owned.
    for (const ItemCategory category : {ItemCategory::PrimaryWeapon, ItemCategory::SecondaryWeapon})
        for (const ItemInInventory& item : SaveController::instance->Data.Inventory.GetPlayerItemsByCategory(category))
            if (item.ItemName != EmptyHands)
                looks.push_back(ItemLook::Of(item, FindInCatalogues(AppearanceDBs, item.ItemName)));
    Rows.Show(looks);
}

} // namespace game
