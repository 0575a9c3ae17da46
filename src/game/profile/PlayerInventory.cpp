/*
 * Keeps the owned items, the equipped cosmetics and a loadout for each game mode, and fills in
 * defaults when they are first asked for. Getters such as GetPlayerPreset and MiscItems can
 * therefore change the record and grow its lists. Equipped entries are copies, separate from the
 * owned ones. Completing a loadout also grants its items, but to the inventory of the registered
 * SaveController, which need not be the inventory that holds the loadout.
 */
#include "game/profile/PlayerInventory.h"

#include "game/framework/resources/SpriteDatabase.h"
#include "game/profile/SaveController.h"

#include <algorithm>

namespace game {
namespace {

using enum ItemCategory;

// With Owned false the item fills its place in the loadout but is not added to the owned items.
struct DefaultItem {
    ItemInInventory Item;
    bool Owned = true;
};

// The position in each list is the slot, since GameItems fills a loadout by index. A mode without
// a case gets an empty list, so nothing is filled in for it.
std::vector<DefaultItem> DefaultLoadout(GamemodeType mode) {
    const DefaultItem pistol{{SecondaryWeapon, "1914"}};
    const DefaultItem crowbar{{MeleeWeapon, "Crowbar"}};
    switch (mode) {
    case GamemodeType::Mafia:
    case GamemodeType::FFA:
    case GamemodeType::ZombieMode: return {{{PrimaryWeapon, "AMM"}}, pistol, {{GrenadeWeapon, "None"}, false}, crowbar};
    case GamemodeType::Bhop:
        return {{{PrimaryWeapon, "NoneWeapon"}},
                {{SecondaryWeapon, "NoneWeapon"}},
                {{GrenadeWeapon, "NoneWeapon"}, false},
                crowbar};
    case GamemodeType::Golf:
        // The second ball keeps three values in Data and no skin name, so SkinName() gives
        // "FFFFFF" for it, and the duplicate check compares that.
        return {{{GolfBall, "GolfBall_Standard"}},
                {{GolfBall, "GolfBall_Color", std::vector<std::string>(3, "FFFFFF")}}};
    case GamemodeType::Sandbox:
        return {{{PrimaryWeapon, "PDW"}},
                {{PrimaryWeapon, "PumpShotgun"}},
                {{PrimaryWeapon, "Scout"}},
                pistol,
                {{GrenadeWeapon, "GrenadeExplosive"}},
                crowbar,
                {{Tool, "Gravity_Gun"}},
                {{Tool, "Tool_Gun"}}};
    case GamemodeType::Murder:
        // The first entry is a placeholder that keeps the secondary weapon at index 1, as in the
        // Mafia and Bhop loadouts.
        return {{{None, "NoneWeapon"}}, pistol, {{GrenadeWeapon, "GrenadeExplosive"}, false}, crowbar};
    default: return {};
    }
}

// Misc_Hat, Misc_PlayerModel and Misc_Trail ask for slots 0, 1 and 2, so this order must not
// change.
const std::vector<ItemInInventory>& DefaultCosmetics() {
    static const std::vector<ItemInInventory> items{{Hat, "None"}, {PlayerModel, "Default"}, {Trail, "None"}};
    return items;
}

// The list comes in by value, so the erasing works on a copy. The inventory stays as it is and the
// order is kept, at the cost of copying every item for each search.
template <class Test>
std::vector<ItemInInventory> Matching(std::vector<ItemInInventory> items, Test test) {
    std::erase_if(items, std::not_fn(test));
    return items;
}

} // namespace

void ItemInInventory::Describe(TypeInfo<ItemInInventory>& type) {
    type.Field("ItemName", &ItemInInventory::ItemName)
        .Field("Data", &ItemInInventory::Data)
        .Field("ItemCategory", &ItemInInventory::ItemCategory);
}

// Replaces the first value only; any further ones stay. An empty list first gets an entry, as
// front() needs one.
void ItemInInventory::SetSkinName(std::string skin) {
    if (Data.empty()) Data.emplace_back();
    Data.front() = std::move(skin);
}

// Needs SpriteDatabase::instance to be set. An item without data is looked up with the standard
// skin.
Asset<Picture> ItemInInventory::Icon() const {
    return SpriteDatabase::instance->FindItemSprite(ItemName, SkinName()).Icon;
}

void GamemodeItemsInInventory::Describe(TypeInfo<GamemodeItemsInInventory>& type) {
    type.Field("Gamemode", &GamemodeItemsInInventory::Gamemode)
        .Field("_GameItems", &GamemodeItemsInInventory::gameItems);
}

// Adds only what is missing at the end. A Sandbox loadout of 5 entries gets defaults 5, 6 and 7:
// the crowbar and the two tools. Existing entries are not compared with the defaults, and a longer
// list is left alone.
std::vector<ItemInInventory>& GamemodeItemsInInventory::GameItems() {
    const std::vector<DefaultItem> defaults = DefaultLoadout(Gamemode);
    while (gameItems.size() < defaults.size()) {
        const auto& [item, owned] = defaults[gameItems.size()];
        gameItems.push_back(item);
        // Without a controller the loadout is still filled, but ownership is not recorded.
        if (owned && SaveController::instance) SaveController::instance->Data.Inventory.AddItemToInventory(item, false);
    }
    return gameItems;
}

// Clearing first makes the loop in GameItems start again at index 0.
void GamemodeItemsInInventory::ResetGameItems() {
    gameItems.clear();
    GameItems();
}

void PlayerInventory::Describe(TypeInfo<PlayerInventory>& type) {
    type.Field("GamemodePlayerItemPreset", &PlayerInventory::GamemodePlayerItemPreset)
        .Field("_MiscItems", &PlayerInventory::miscItems)
        .Field("AllPlayerItems", &PlayerInventory::AllPlayerItems);
}

// Gives an index because a reference would not survive the growth of the list. For an unknown mode
// it appends a loadout, so the result is always valid.
std::size_t PlayerInventory::GetPresetID(GamemodeType mode) {
    for (std::size_t i = 0; i < GamemodePlayerItemPreset.size(); ++i)
        if (GamemodePlayerItemPreset[i].Gamemode == mode) return i;
    GamemodePlayerItemPreset.emplace_back().Gamemode = mode;
    // The mode must be set by now: the defaults are chosen by it, and a new entry starts out as
    // Mafia.
    GamemodePlayerItemPreset.back().ResetGameItems();
    return GamemodePlayerItemPreset.size() - 1;
}

GamemodeItemsInInventory& PlayerInventory::GetPlayerPreset(GamemodeType mode) {
    GamemodeItemsInInventory& loadout = GamemodePlayerItemPreset[GetPresetID(mode)];
    // A loadout that was already there may be shorter than the mode's present defaults; this
    // completes it.
    loadout.GameItems();
    return loadout;
}

std::vector<ItemInInventory>& PlayerInventory::MiscItems() {
    // An empty list takes the full reset, which also adds the player model to the owned items. A
    // short one is only filled up.
    if (miscItems.empty()) ResetMiscItems();
    while (miscItems.size() < DefaultCosmetics().size()) miscItems.push_back(DefaultCosmetics()[miscItems.size()]);
    return miscItems;
}

ItemInInventory& PlayerInventory::MiscSlot(std::size_t slot) {
    ItemInInventory& item = MiscItems()[slot];
    // Only a blank name is replaced. The name "None" is a real choice and stays.
    if (item.ItemName.empty()) item = DefaultCosmetics()[slot];
    return item;
}

void PlayerInventory::ResetMiscItems() {
    // Must come before the call below, which goes back through MiscItems; with the list still
    // empty, that would call this method again without end.
    miscItems = DefaultCosmetics();
    AllPlayerItems.push_back(Misc_PlayerModel());
}

bool PlayerInventory::ContainsItem(std::string_view name) const {
    return std::any_of(AllPlayerItems.begin(), AllPlayerItems.end(),
                       [&](const ItemInInventory& item) { return item.ItemName == name; });
}

// An item without data counts as having the standard skin.
bool PlayerInventory::ContainsItem(std::string_view name, std::string_view skin) const {
    return std::any_of(AllPlayerItems.begin(), AllPlayerItems.end(),
                       [&](const ItemInInventory& item) { return item.ItemName == name && item.SkinName() == skin; });
}

void PlayerInventory::AddItemToInventory(ItemInInventory item, bool allowDuplicate) {
    if (allowDuplicate || !ContainsItem(item.ItemName, item.SkinName())) AllPlayerItems.push_back(std::move(item));
}

// Wraps the skin as the only value and hands over to the overload above, so the duplicate check is
// by name and skin.
void PlayerInventory::AddItemToInventory(ItemCategory category, std::string name, std::string skin,
                                         bool allowDuplicate) {
    AddItemToInventory({category, std::move(name), std::vector{std::move(skin)}}, allowDuplicate);
}

// The data plays no part in the check: a second item of the same name with other values is dropped
// unless duplicates are allowed.
void PlayerInventory::AddItemToInventory(ItemCategory category, std::string name, std::vector<std::string> data,
                                         bool allowDuplicate) {
    if (allowDuplicate || !ContainsItem(name)) AllPlayerItems.emplace_back(category, std::move(name), std::move(data));
}

std::vector<ItemInInventory> PlayerInventory::GetPlayerItemsByCategory(ItemCategory category) const {
    return Matching(AllPlayerItems, [&](const ItemInInventory& item) { return item.ItemCategory == category; });
}

std::vector<ItemInInventory> PlayerInventory::FindItemsByName(std::string_view name) const {
    return Matching(AllPlayerItems, [&](const ItemInInventory& item) { return item.ItemName == name; });
}

// Asking for the standard skin also finds items that have no data.
std::vector<ItemInInventory> PlayerInventory::FindItemsBySkin(std::string_view skin) const {
    return Matching(AllPlayerItems, [&](const ItemInInventory& item) { return item.SkinName() == skin; });
}

} // namespace game
