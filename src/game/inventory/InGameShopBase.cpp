/*
 * Runs a role's in-game shop on the owning client: it looks up the offers of the player's role,
 * gives them buttons and turns credits into purchases. OnStart schedules OnRoundStarts, which
 * copies the matching RoleShop into MyRole and sets up the buttons. SetThisItem then passes a
 * button's index to Select, and BuySelectedItem acts on the index that Select stored. Refresh
 * redraws buttons, key label and panel from MyRole and CreditsReal, so a change to either shows
 * only after a Refresh.
 */
#include "game/inventory/InGameShopBase.h"

#include "engine/ui/Text.h"
#include "game/hud/Rows.h"
#include "game/inventory/InventoryMilitary.h"
#include "game/match/CurrentMenu.h"
#include "game/match/PlayerOnServer_Main.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(InGameShopItem, Component);
REGISTER_COMPONENT(InGameShopBase, Component);

void RoleItems::Describe(TypeInfo<RoleItems>& type) {
    type.Field("ItemName", &RoleItems::ItemName)
        .Field("Price", &RoleItems::Price)
        .Field("Name", &RoleItems::Name)
        .Field("Description", &RoleItems::Description)
        .Field("Icon", &RoleItems::Icon)
        .Field("ItemActive", &RoleItems::ItemActive);
}

void RoleShop::Describe(TypeInfo<RoleShop>& type) {
    type.Field("RoleName", &RoleShop::RoleName).Field("Items", &RoleShop::Items).Field("AddItems", &RoleShop::AddItems);
}

void InGameShopItem::Describe(TypeInfo<InGameShopItem>& type) {
    type.Field("Shop", &InGameShopItem::Shop)
        .Field("ItemImage", &InGameShopItem::ItemImage)
        .Field("OverdrawColor", &InGameShopItem::OverdrawColor)
        .Field("Name", &InGameShopItem::Name)
        .Field("Normal", &InGameShopItem::Normal)
        .Field("NoMoney", &InGameShopItem::NoMoney)
        .Field("AlreadyBuyed", &InGameShopItem::AlreadyBuyed)
        .Action("SetThisItem", &InGameShopItem::SetThisItem);
}

void InGameShopItem::SetThisItem() {
    Shop->Select(myID);
}

void InGameShopItem::UpdateMe() {
    const RoleItems& item = Shop->MyRole.Items.at(myID);
    ItemImage->Picture = item.Icon;
    Name->SetText(item.Name.LastText());
    const bool owned = item.AlreadyBuyed || !item.CanBeBuyed();
    // Lack of credits is tested first: with 2 credits, an offer priced 3 shows NoMoney whatever
    // `owned` says.
    OverdrawColor->Picture = Shop->Credits() < item.Price ? NoMoney : owned ? AlreadyBuyed : Normal;
}

void InGameShopCurrentItem::Describe(TypeInfo<InGameShopCurrentItem>& type) {
    using Panel = InGameShopCurrentItem;
    type.Field("Icon", &Panel::Icon)
        .Field("Background", &Panel::Background)
        .Field("Price", &Panel::Price)
        .Field("CurrentCredits", &Panel::CurrentCredits)
        .Field("ItemName", &Panel::ItemName)
        .Field("Description", &Panel::Description)
        .Field("Normal", &Panel::Normal)
        .Field("NoMoney", &Panel::NoMoney)
        .Field("AlreadyBuyed", &Panel::AlreadyBuyed)
        .Field("ReadyItem", &Panel::ReadyItem)
        .Field("Parent", &Panel::Parent);
}

void InGameShopBase::Describe(TypeInfo<InGameShopBase>& type) {
    type.Field("Roles", &InGameShopBase::Roles)
        .Field("ShopKey", &InGameShopBase::ShopKey)
        .Field("ShopKeyCredits", &InGameShopBase::ShopKeyCredits)
        .Field("CurrentItemData", &InGameShopBase::CurrentItemData)
        .Field("BuyButton", &InGameShopBase::BuyButton)
        .Field("Inventory", &InGameShopBase::Inventory)
        .State("Credits", &InGameShopBase::Credits)
        .Action("OnRoundStarts", &InGameShopBase::OnRoundStarts)
        .Action("BuySelectedItem", &InGameShopBase::BuySelectedItem)
        .Action("Toggle", &InGameShopBase::Toggle);
}

void InGameShopBase::OnStart() {
    // For a character that is not ours the setup never starts, and ActiveForMyRole stays false,
    // which SetCredits and OnDestroy both test.
    if (!Inventory->View()->IsMine()) return;
    ShopKey->SetActive(false);
    InvokeAfter("OnRoundStarts", 1);
}

void InGameShopBase::OnDestroy() {
    // The screen goes with the character, and would leave its player in a menu that shows nothing.
    const Ref<CurrentMenu> menu = CurrentMenu::instance;
    // ActiveForMyRole keeps the end of another player's character from closing this player's shop.
    if (ActiveForMyRole && menu && menu->isShop()) menu->OpenGame();
}

void InGameShopBase::OnRoundStarts() {
    const RoleInfo* role = Virtual::v->MyPlayer()->Role();
    // A player without a role takes the same way out as a role without a shop: `shop` is the end
    // iterator and the key stays hidden.
    const auto shop = role ? std::ranges::find(Roles, role->Name, &RoleShop::RoleName) : Roles.end();
    if (shop == Roles.end()) return;
    // A copy, so marking an offer as bought leaves the configured Roles untouched.
    MyRole = *shop;
    // Taken by value because AddItem may lower the record's reserve in place, which would change
    // MyRole.
    for (MilitaryItem item : MyRole.AddItems) {
        Log::Error("AddITEM");
        Inventory->AddItem(item);
    }
    ShopKey->SetActive(true);
    ActiveForMyRole = true;

    GrowPool(ItemsReady, MyRole.Items.size(), CurrentItemData.ReadyItem, CurrentItemData.Parent);
    // The index must be set before Refresh, since UpdateMe uses it to find its offer. The loop
    // runs over the pool and relies on an offer for each button.
    for (int i = 0; i < std::ssize(ItemsReady); ++i) {
        ItemsReady[i]->myID = i;
        ItemsReady[i]->Object().SetName(MyRole.Items[i].ItemName);
        ItemsReady[i]->Object().SetActive(true);
    }
    Refresh();
}

void InGameShopBase::SetCredits(int credits) {
    if (!ActiveForMyRole) return;
    CreditsReal = credits;
    Refresh();
}

void InGameShopBase::Refresh() {
    for (const Ref<InGameShopItem>& button : ItemsReady) button->UpdateMe();
    ShopKeyCredits->SetText(std::to_string(CreditsReal));
    // Selecting the same index again brings the panel and the buy button in line with the new
    // credits. Without offers, Select returns at once.
    Select(CurrentItemData.CurrentItemID);
}

void InGameShopBase::Select(int index) {
    if (index < 0 || index >= std::ssize(MyRole.Items)) return;
    const RoleItems& item = MyRole.Items[index];
    InGameShopCurrentItem& panel = CurrentItemData;
    const bool affordable = CreditsReal >= item.Price;
    panel.CurrentItemID = index;
    // Only price and earlier purchase count here; BuySelectedItem also asks CanBeBuyed.
    BuyButton->SetActive(affordable && !item.AlreadyBuyed);
    panel.Background->Picture = item.AlreadyBuyed ? panel.AlreadyBuyed : affordable ? panel.Normal : panel.NoMoney;
    panel.ItemName->SetText(item.Name.LastText());
    panel.Description->SetText(item.Description.LastText());
    panel.CurrentCredits->SetText(std::to_string(CreditsReal));
    panel.Icon->Picture = item.Icon;
    // The 8-bit price is promoted to int, so it prints as a number and not as a character.
    panel.Price->SetText(std::to_string(item.Price));
}

void InGameShopBase::BuySelectedItem() {
    if (CurrentItemData.CurrentItemID >= std::ssize(MyRole.Items)) return;
    RoleItems& item = MyRole.Items[CurrentItemData.CurrentItemID];
    // OnBuyed comes last because it may carry out the purchase: it runs only when all the other
    // checks have passed, and its false still stops the charge.
    if (item.AlreadyBuyed || CreditsReal < item.Price || !item.CanBeBuyed() || !item.ItemActive->OnBuyed()) return;
    // Set before SetCredits, whose Refresh draws the new state. An offer without OneBuy stays
    // open: with 5 credits and a price of 2 it can be bought twice, leaving 1.
    item.AlreadyBuyed = item.ItemActive->OneBuy;
    SetCredits(CreditsReal - item.Price);
}

void InGameShopBase::Toggle() {
    CurrentMenu& menu = *CurrentMenu::instance;
    if (menu.isShop()) return menu.OpenGame();
    // Slots may have been freed or filled since the last look.
    Refresh();
    menu.OpenShop();
}

} // namespace game
