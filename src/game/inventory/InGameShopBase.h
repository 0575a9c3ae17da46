#pragma once

#include "engine/ui/Image.h"
#include "game/framework/TranslatedText.h"
#include "game/inventory/RoleItemBase.h"

namespace engine {
class Text;
}

namespace game {

class InGameShopBase;

/// One offer of a role shop.
struct RoleItems {
    static void Describe(TypeInfo<RoleItems>& type);

    bool CanBeBuyed() const { return ItemActive->CanBeBuyed(); }

    std::string ItemName;
    /// In credits.
    std::uint8_t Price = 0;
    TranslatedText Name, Description;
    Asset<Picture> Icon;
    Ref<RoleItemBase> ItemActive;
    bool AlreadyBuyed = false;
};

/// What one role may buy, and what it gets for free.
struct RoleShop {
    static void Describe(TypeInfo<RoleShop>& type);

    std::string RoleName;
    std::vector<RoleItems> Items;
    std::vector<MilitaryItem> AddItems;
};

/// The button of one offer.
class InGameShopItem : public Component {
public:
    static void Describe(TypeInfo<InGameShopItem>& type);

    void SetThisItem();
    /// Shows whether the offer can be bought now.
    void UpdateMe();

    Ref<InGameShopBase> Shop;
    Ref<Image> ItemImage, OverdrawColor;
    Ref<Text> Name;
    Asset<Picture> Normal, NoMoney, AlreadyBuyed;
    /// The offer's index in the shop.
    int myID = 0;
};

/// The panel that describes the selected offer, and the list beside it.
struct InGameShopCurrentItem {
    static void Describe(TypeInfo<InGameShopCurrentItem>& type);

    Ref<Image> Icon, Background;
    Ref<Text> Price, CurrentCredits, ItemName, Description;
    Asset<Picture> Normal, NoMoney, AlreadyBuyed;
    /// The template of a button, and where the buttons go.
    Ref<InGameShopItem> ReadyItem;
    Ref<SceneObject> Parent;
    int CurrentItemID = 0;
};

/// A character's role shop. Credits and purchases last as long as the character.
class InGameShopBase : public Component {
public:
    static void Describe(TypeInfo<InGameShopBase>& type);

    int Credits() const { return CreditsReal; }
    /// For the character's owner; a role without a shop has no use for any.
    void SetCredits(int credits);
    void Select(int index);
    /// A refused purchase costs nothing.
    void BuySelectedItem();
    /// Opens or closes the shop's screen.
    void Toggle();

    std::vector<RoleShop> Roles;
    /// The way into the shop, with the credits beside it; shown only to a role that has one.
    Ref<SceneObject> ShopKey;
    Ref<Text> ShopKeyCredits;
    InGameShopCurrentItem CurrentItemData;
    Ref<SceneObject> BuyButton;
    Ref<InventoryMilitary> Inventory;

    RoleShop MyRole;
    bool ActiveForMyRole = false;
    int CreditsReal = 2;

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnRoundStarts();
    void Refresh();

    std::vector<Ref<InGameShopItem>> ItemsReady;
};

} // namespace game
