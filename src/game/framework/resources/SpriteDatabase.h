#pragma once

#include "game/framework/Callbacks.h"
#include "game/framework/TranslatedText.h"
#include "game/framework/catalogues/AppearanceDB.h"
#include "game/framework/catalogues/GamemodeDB.h"

namespace game {

/// The icon of an item in one skin.
struct SpriteData {
    static void Describe(TypeInfo<SpriteData>& type);

    std::string ItemName;
    std::string SkinName;
    Asset<Picture> Icon;
};

struct ItemQualityBackground {
    static void Describe(TypeInfo<ItemQualityBackground>& type);

    WeaponQualityType Quality = WeaponQualityType::Standard;
    Asset<Picture> Background;
};

/// A level's badge.
struct LevelInDB {
    static void Describe(TypeInfo<LevelInDB>& type);

    Asset<Picture> Icon;
    TranslatedText FullName;
};

/// The pictures that menus and displays look up by key, and the cache of downloaded avatars.
class SpriteDatabase : public Component {
public:
    static void Describe(TypeInfo<SpriteDatabase>& type);

    static inline Ref<SpriteDatabase> instance;

    /// An item that is not listed is looked for as the picture "Item.Skin"; failing that, it has no icon.
    SpriteData FindItemSprite(std::string_view itemName, std::string_view skinName) const;
    ItemQualityBackground FindBackground(WeaponQualityType quality) const;

    Asset<Picture> Placeholder(IconType shape) const;
    Asset<Picture> DefaultLoadingScreen() const;
    Asset<Picture> RandomMenuLoadingScreen() const;
    /// Maps made by players have no pictures in this build.
    Asset<Picture> ReadAddonSpriteOnDisk(std::string_view file, std::string_view fileID, IconType shape) const;

    /// Whether other players' avatars are downloaded.
    static bool LoadAvatars();
    static void SetLoadAvatars(bool load);

    static std::string GetMyAvatarURL();
    static void SetMyAvatarURL(std::string url);
    Asset<Picture> GetMyAvatar();

    /// Gives a placeholder at once, and the avatar when asked again after its download.
    Asset<Picture> FindOrStartLoadAvatarSprite(const std::string& url, IconType shape);
    /// The same, but null for an address whose download failed.
    Asset<Picture> FindOrStartLoadAvatarTexture(const std::string& url, IconType shape);

    /// Forgets the avatars.
    static void ClearDatabase();

    std::vector<SpriteData> ItemSpriteDatabase;
    std::vector<ItemQualityBackground> ItemBackgroundDatabase;
    Asset<Picture> DefaultAvatar;
    Asset<Picture> Default1x2, Default2x1, Default1x1;
    std::vector<LevelInDB> LevelDB;
    /// Not raised for the player's own avatar.
    VoidSpriteLoadingError OnError;

private:
    struct AvatarDatabase {
        std::string url;
        std::uint64_t urlSum;
        /// Null for a placeholder.
        Asset<Picture> Avatar;
        Asset<Picture> AvatarSprite;
    };

    void OnCreate() override;
    void SceneChanged();
    const AvatarDatabase* FindOrStartLoad(const std::string& url, IconType shape);
    void StartLoadAvatar(const std::string& url, IconType shape);
    Routine Download(std::string url, IconType shape);
    void Remember(const std::string& url, Asset<Picture> avatar, Asset<Picture> sprite);

    std::vector<AvatarDatabase> AvatarData;
    std::vector<std::uint64_t> AvatarLoadingInProgress;
};

} // namespace game
