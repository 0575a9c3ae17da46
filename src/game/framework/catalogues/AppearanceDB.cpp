/*
 * Describes the catalogues of items and their skins to the content loader, checks them, and finds
 * entries by the name used in saves. `Finish` rejects an item without skins or with an unknown
 * prefab by throwing `ContentError`. The searches run in list order, so of two entries with the
 * same `SaveName` the first is found.
 */
#include "game/framework/catalogues/AppearanceDB.h"

namespace game {

REGISTER_ASSET(AppearanceDB);

void SkinPack::Describe(TypeInfo<SkinPack>& type) {
    type.Field("ShowName", &SkinPack::ShowName)
        .Field("SaveName", &SkinPack::SaveName)
        .Field("Quality", &SkinPack::Quality)
        .Field("IsHas", &SkinPack::IsHas)
        .Field("Cost", &SkinPack::Cost)
        .Field("BuyType", &SkinPack::BuyType);
}

void MenuWeaponInfo::Describe(TypeInfo<MenuWeaponInfo>& type) {
    type.Field("ShowName", &MenuWeaponInfo::ShowName)
        .Field("SaveName", &MenuWeaponInfo::SaveName)
        .Field("AmmoInMax", &MenuWeaponInfo::AmmoInMax)
        .Field("Magazines", &MenuWeaponInfo::Magazines)
        .Field("Damage", &MenuWeaponInfo::Damage)
        .Field("FireRate", &MenuWeaponInfo::FireRate)
        .Field("Recoil", &MenuWeaponInfo::Recoil)
        .Field("AcuurateRange", &MenuWeaponInfo::AcuurateRange)
        .Field("Mobility", &MenuWeaponInfo::Mobility)
        .Field("Penetration", &MenuWeaponInfo::Penetration)
        .Field("SpawnObject", &MenuWeaponInfo::SpawnObject)
        .Field("SkinPacks", &MenuWeaponInfo::SkinPacks)
        .Field("LocalRotation", &MenuWeaponInfo::LocalRotation)
        .Field("Category", &MenuWeaponInfo::Category);
}

const SkinPack* MenuWeaponInfo::FindSkin(std::string_view skinName) const {
    // The pointer leads into `SkinPacks` and holds only while that list is unchanged.
    for (const SkinPack& skin : SkinPacks)
        if (skin.SaveName == skinName) return &skin;
    return nullptr;
}

void AppearanceDB::Describe(TypeInfo<AppearanceDB>& type) {
    type.Field("Category", &AppearanceDB::Category)
        .Field("Type", &AppearanceDB::Type)
        .Field("SaveID", &AppearanceDB::SaveID)
        .Field("DB", &AppearanceDB::DB)
        .Field("Bundle", &AppearanceDB::Bundle);
}

void AppearanceDB::Finish() const {
    for (const MenuWeaponInfo& item : DB) {
        if (item.SkinPacks.empty()) throw ContentError(item.SaveName + ": SkinPacks: an item needs at least one skin");
        // An item may name no prefab at all; only a name that is given must exist.
        if (!item.SpawnObject.empty() && !Content::Has("prefabs", item.SpawnObject))
            throw ContentError(item.SaveName + ": SpawnObject: there is no prefab " + item.SpawnObject);
    }
}

// Compares `SaveName`, not the shown name, and returns a pointer into `DB`.
const MenuWeaponInfo* AppearanceDB::Find(std::string_view name) const {
    for (const MenuWeaponInfo& item : DB)
        if (item.SaveName == name) return &item;
    return nullptr;
}

std::string AppearanceDB::ConvertSavedNameToSpawnObject(std::string_view savedName) const {
    const MenuWeaponInfo* item = Find(savedName);
    // A name without an item comes back unchanged, so "Foo" stays "Foo" when no item is called
    // that. A found item without a prefab gives the empty text instead.
    return item ? item->SpawnObject : std::string(savedName);
}

} // namespace game
