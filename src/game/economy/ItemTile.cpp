/*
 * Turns catalogue entries and saved items into an ItemLook, and draws lists of looks on tiles that
 * are reused. Callers find an entry with FindInCatalogues, build its look and hand the whole list
 * to TilePool::Show, which fits the pool to it.
 */
#include "game/economy/ItemTile.h"

#include "engine/ui/Ui.h"
#include "game/framework/resources/SpriteDatabase.h"
#include "game/hud/Rows.h"

namespace game {

ItemLook ItemLook::Of(const MenuWeaponInfo& item, const SkinPack& skin) {
    return {item.SkinPacks.size() > 1 ? item.ShowName + " | " + skin.ShowName : item.ShowName,
            SpriteDatabase::instance->FindItemSprite(item.SaveName, skin.SaveName).Icon, skin.Quality};
}

ItemLook ItemLook::Of(const ItemInInventory& item, const MenuWeaponInfo* entry) {
    // A null `entry` and an entry without the skin both end in the fallback, whose quality stays
    // Standard because it is not given.
    const SkinPack* skin = entry ? entry->FindSkin(item.SkinName()) : nullptr;
    return skin ? Of(*entry, *skin) : ItemLook{item.ItemName + " | " + item.SkinName(), item.Icon()};
}

REGISTER_COMPONENT(ItemTile, Component);

void ItemTile::Describe(TypeInfo<ItemTile>& type) {
    type.Field("Icon", &ItemTile::Icon).Field("Background", &ItemTile::Background).Field("Name", &ItemTile::Name);
}

void ItemTile::Prepare(const ItemLook& look) {
    Icon->Picture = look.Icon;
    Background->Picture = SpriteDatabase::instance->FindBackground(look.Quality).Background;
    Name->SetText(look.Name);
}

void TilePool::Describe(TypeInfo<TilePool>& type) {
    type.Field("Parrent", &TilePool::Parrent).Field("Preset", &TilePool::Preset);
}

void TilePool::Show(const std::vector<ItemLook>& looks) {
    GrowPool(Pool, looks.size(), Preset, Parrent);
    // The loop runs over the pool, not the looks, so that tiles left from a longer list are
    // hidden: with five tiles and three looks, tiles 3 and 4 go dark.
    for (std::size_t i = 0; i < Pool.size(); ++i) {
        Pool[i]->Object().SetActive(i < looks.size());
        if (i < looks.size()) Pool[i]->Prepare(looks[i]);
    }
}

void TilePool::Clear() {
    // The pool is emptied before the first tile is destroyed, so it never holds a destroyed one.
    for (const Ref<ItemTile>& tile : std::exchange(Pool, {})) tile->Object().Destroy();
}

const MenuWeaponInfo* FindInCatalogues(const std::vector<Asset<AppearanceDB>>& catalogues, std::string_view name) {
    for (const Asset<AppearanceDB>& catalogue : catalogues)
        if (const MenuWeaponInfo* item = catalogue->Find(name)) return item;
    return nullptr;
}

} // namespace game
