#pragma once

#include "game/framework/catalogues/AppearanceDB.h"
#include "game/framework/catalogues/GamemodeDB.h"

namespace game {

/// The skin that every item has.
inline const std::string StandardSkin = "Standard";

/// One owned or equipped item.
struct ItemInInventory {
    static void Describe(TypeInfo<ItemInInventory>& type);

    ItemInInventory() = default;
    ItemInInventory(game::ItemCategory category, std::string name, const std::string& skin = StandardSkin)
        : ItemName(std::move(name)), Data(1, skin), ItemCategory(category) {}
    ItemInInventory(game::ItemCategory category, std::string name, std::vector<std::string> data)
        : ItemName(std::move(name)), Data(std::move(data)), ItemCategory(category) {}

    const std::string& SkinName() const { return Data.empty() ? StandardSkin : Data.front(); }
    void SetSkinName(std::string skin);
    /// Null when there is none.
    Asset<Picture> Icon() const;

    /// The catalogue's save name.
    std::string ItemName;
    /// The skin's name first; some items keep more values.
    std::vector<std::string> Data;
    game::ItemCategory ItemCategory = game::ItemCategory::None;
};

/// What the player takes into one game mode.
struct GamemodeItemsInInventory {
    static void Describe(TypeInfo<GamemodeItemsInInventory>& type);

    /// An empty list is reset first, and a short one is filled up with the mode's defaults.
    std::vector<ItemInInventory>& GameItems();
    /// Takes the mode's defaults, and makes them owned in the current save record.
    void ResetGameItems();

    GamemodeType Gamemode = GamemodeType::Mafia;

private:
    std::vector<ItemInInventory> gameItems;
};

/// Owned items, the three cosmetic slots and the loadouts. Do not keep the references that it gives: its lists grow.
struct PlayerInventory {
    static void Describe(TypeInfo<PlayerInventory>& type);

    /// A mode's loadout, made from its defaults on first use.
    GamemodeItemsInInventory& GetPlayerPreset(GamemodeType mode);
    std::size_t GetPresetID(GamemodeType mode);

    /// Hat, player model and trail.
    std::vector<ItemInInventory>& MiscItems();
    ItemInInventory& Misc_Hat() { return MiscSlot(0); }
    ItemInInventory& Misc_PlayerModel() { return MiscSlot(1); }
    ItemInInventory& Misc_Trail() { return MiscSlot(2); }
    void ResetMiscItems();

    bool ContainsItem(std::string_view name) const;
    bool ContainsItem(std::string_view name, std::string_view skin) const;

    /// Without `allowDuplicate`, an item that is owned in that skin is not added again.
    void AddItemToInventory(ItemInInventory item, bool allowDuplicate);
    void AddItemToInventory(ItemCategory category, std::string name, std::string skin, bool allowDuplicate);
    /// Here any owned item of that name counts as a duplicate.
    void AddItemToInventory(ItemCategory category, std::string name, std::vector<std::string> data,
                            bool allowDuplicate);

    std::vector<ItemInInventory> GetPlayerItemsByCategory(ItemCategory category) const;
    std::vector<ItemInInventory> FindItemsByName(std::string_view name) const;
    std::vector<ItemInInventory> FindItemsBySkin(std::string_view skin) const;

    std::vector<GamemodeItemsInInventory> GamemodePlayerItemPreset;
    /// In order of acquisition.
    std::vector<ItemInInventory> AllPlayerItems;

private:
    ItemInInventory& MiscSlot(std::size_t slot);

    std::vector<ItemInInventory> miscItems;
};

} // namespace game
