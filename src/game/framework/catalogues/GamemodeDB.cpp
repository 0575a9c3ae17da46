/*
 * Describes game modes and their maps, completes and checks them, and supplies their names and
 * pictures. Modes and maps share the fields of `CatalogueEntry`, and `isUser` marks an entry whose
 * pictures and scene are not looked for in the content. Modes are found by type and maps by index
 * or scene name. A single map can also be turned into text and back.
 */
#include "game/framework/catalogues/GamemodeDB.h"

#include "engine/platform/Platform.h"
#include "engine/render/Picture.h"
#include "game/framework/Language.h"
#include "game/framework/Virtual.h"
#include "game/framework/resources/ObjectInPool.h"
#include "game/framework/resources/SpriteDatabase.h"

namespace game {
namespace {

template <class Entry>
TypeInfo<Entry>& DescribeEntry(TypeInfo<Entry>& type) {
    return type.Field("GlobalName", &Entry::GlobalName)
        .Field("LocalNames", &Entry::LocalNames)
        .Field("AutoBIG", &Entry::AutoBIG)
        .Field("Icon1x2_Path", &Entry::Icon1x2_Path)
        .Field("Icon1x1_Path", &Entry::Icon1x1_Path)
        .Field("Icon2x1_Path", &Entry::Icon2x1_Path)
        .Field("Icon1x2_Path_Small", &Entry::Icon1x2_Path_Small)
        .Field("Icon1x1_Path_Small", &Entry::Icon1x1_Path_Small)
        .Field("Icon2x1_Path_Small", &Entry::Icon2x1_Path_Small);
}

void CompletePictures(CatalogueEntry& entry) {
    // The order matters too: the first name serves as the English one.
    if (entry.LocalNames.size() < 2) throw ContentError("LocalNames: give the English and the Russian name");
    // `Icon2x1_Path` comes first because the others borrow it when they are empty, so it has been
    // checked before it is copied.
    for (std::string* path : {&entry.Icon2x1_Path, &entry.Icon1x2_Path, &entry.Icon1x1_Path, &entry.Icon1x2_Path_Small,
                              &entry.Icon1x1_Path_Small, &entry.Icon2x1_Path_Small}) {
        if (path->empty()) *path = entry.Icon2x1_Path;
        // A user entry's pictures are read from disk by `Icon`, so the content need not have them.
        if (!entry.isUser && !Content::Has(Picture::Folder, *path))
            throw ContentError(fmt::format("{}: there is no picture \"{}\"", entry.GlobalName, *path));
    }
}

} // namespace

REGISTER_ASSET(GamemodeDB);
REGISTER_ASSET(GamemodesDB);

std::string CatalogueEntry::ShowName() const {
    const std::string system = Platform::SystemLanguage();
    const std::size_t position =
        Language::PositionOf(isUser ? Language::ForUserMaps(system) : Language::ForCatalogues(system));
    // With two names, a language at position 2 gets the English name.
    const std::string name = position < LocalNames.size() ? LocalNames[position] : EnglishName();
    return AutoBIG ? ToUpper(name) : name;
}

std::string CatalogueEntry::EnglishName() const {
    return LocalNames.empty() ? GlobalName : LocalNames.front();
}

Asset<Picture> CatalogueEntry::Icon(const std::string& path, IconType shape) const {
    // A user entry skips the content and goes straight to the sprite database; any other entry
    // goes there only for a placeholder, when its picture did not load.
    if (const Asset<Picture> picture = isUser ? nullptr : ObjectInPool::instance->LoadOnce<Picture>(path))
        return picture;
    const Ref<SpriteDatabase> sprites = SpriteDatabase::instance;
    if (!sprites) return nullptr;
    return isUser ? sprites->ReadAddonSpriteOnDisk(path, AdditionInfo, shape) : sprites->Placeholder(shape);
}

void GamemodeMapDB::Describe(TypeInfo<GamemodeMapDB>& type) {
    DescribeEntry(type).Field("isUser", &GamemodeMapDB::isUser).Field("AdditionInfo", &GamemodeMapDB::AdditionInfo);
}

std::string GamemodeMapDB::Serialize() const {
    // The two extra names are computed for whoever reads the JSON. They are not described fields,
    // and the shown name is in the language of this device.
    return ToBase64(Virtual::Serialize(ToJson(*this).Set("ShowName", ShowName()).Set("EnglishName", EnglishName())));
}

std::optional<GamemodeMapDB> GamemodeMapDB::Deserialize(std::string_view text) {
    // Text that is not Base64 and data that is empty or malformed both end as no map; an exception
    // of another kind passes through.
    try {
        const std::optional<Bytes> bytes = FromBase64(text);
        return bytes ? std::optional(Virtual::Deserialize<GamemodeMapDB>(*bytes)) : std::nullopt;
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

void GamemodeDB::Describe(TypeInfo<GamemodeDB>& type) {
    DescribeEntry(type)
        .Field("GamemodeType", &GamemodeDB::GamemodeType)
        .Field("Gamemode_Icon_Path", &GamemodeDB::Gamemode_Icon_Path)
        .Field("Maps", &GamemodeDB::Maps);
}

// Fills in the missing picture paths in place. The mode comes before its maps, and the first
// problem ends the check with an exception.
void GamemodeDB::Finish() {
    CompletePictures(*this);
    for (GamemodeMapDB& map : Maps) {
        CompletePictures(map);
        if (!map.isUser && !Scenes::Exists(map.GlobalName))
            throw ContentError("Maps: there is no scene " + map.GlobalName);
    }
}

const GamemodeMapDB* GamemodeDB::MapAt(int mapID) const {
    // The -1 that `getMapID` gives for a missing entry is turned into null here.
    return mapID >= 0 && mapID < std::ssize(Maps) ? &Maps[mapID] : nullptr;
}

int GamemodeDB::FindMapID(std::string_view globalName) const {
    for (int i = 0; i < std::ssize(Maps); ++i)
        if (Maps[i].GlobalName == globalName) return i;
    return -1;
}

void GamemodesDB::Describe(TypeInfo<GamemodesDB>& type) {
    type.Field("MenuBundles", &GamemodesDB::MenuBundles).Field("AllGamemodes", &GamemodesDB::AllGamemodes);
}

Asset<GamemodeDB> GamemodesDB::FindGamemode(GamemodeType type) const {
    const int id = FindGamemodeID(type);
    // The ID is a position in `AllGamemodes`, not the value of the type.
    return id < 0 ? nullptr : AllGamemodes[id];
}

int GamemodesDB::FindGamemodeID(GamemodeType type) const {
    // When two modes share a type, the earlier one is found.
    for (int i = 0; i < std::ssize(AllGamemodes); ++i)
        if (AllGamemodes[i]->GamemodeType == type) return i;
    return -1;
}

} // namespace game
