#pragma once

#include "game/menu/MenuTypes.h"
#include "game/profile/PlayerInventory.h"

namespace game {

/// How an item or a prize looks on a tile.
struct ItemLook {
    /// A catalogued item, named "Item | Skin" when it has skins to choose from.
    static ItemLook Of(const MenuWeaponInfo& item, const SkinPack& skin);
    /// A saved item. It goes by its saved name when it has no catalogue `entry`, or that lacks its skin.
    static ItemLook Of(const ItemInInventory& item, const MenuWeaponInfo* entry);

    std::string Name;
    Asset<Picture> Icon;
    WeaponQualityType Quality = WeaponQualityType::Standard;
};

/// An icon and a name on the background of a quality.
class ItemTile : public Component {
public:
    static void Describe(TypeInfo<ItemTile>& type);

    void Prepare(const ItemLook& look);

    Ref<Image> Icon, Background;
    Ref<Text> Name;
};

/// The tiles of one list. They are kept for the next filling.
struct TilePool {
    static void Describe(TypeInfo<TilePool>& type);

    /// Shows a tile for each, and hides the rest.
    void Show(const std::vector<ItemLook>& looks);
    /// Destroys the tiles.
    void Clear();

    Ref<SceneObject> Parrent;
    Ref<ItemTile> Preset;
    std::vector<Ref<ItemTile>> Pool;
};

/// The item of that save name in the first catalogue that has one; null when none has.
const MenuWeaponInfo* FindInCatalogues(const std::vector<Asset<AppearanceDB>>& catalogues, std::string_view name);

} // namespace game
