/*
 * Supplies pictures for items, qualities, loading screens and avatars, with placeholders where
 * there is none. Avatars are fetched on demand: a lookup that finds no entry starts a download and
 * returns a placeholder at once, and a later lookup finds what Download stored. `AvatarData` holds
 * the results, and `AvatarLoadingInProgress` the sums of the addresses under way, which keeps one
 * address from being fetched twice at a time. A scene change stops the downloads and drops the
 * entries except the player's own.
 */
#include "game/framework/resources/SpriteDatabase.h"

#include "engine/platform/Http.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/render/Picture.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/Singleton.h"
#include "game/framework/Virtual.h"
#include "game/profile/SaveController.h"
#include "game/profile/accounts/AccountProcess.h"

#include <algorithm>
#include <charconv>

namespace game {
namespace {

using ExtendMethods::CalculateSum;

// The body may have 2 << 20 = 2,097,152 bytes. Since only HTTPS is accepted, Download rewrites
// plain HTTP addresses first.
constexpr HttpLimits AvatarLimits{.Seconds = 15, .BodyBytes = 2 << 20, .HttpsOnly = true};
constexpr int MaxAvatarPixels = 1024 * 1024;

// The whole text must be a number that fits 64 bits: "123" counts, while "123a", an empty text and
// a number that overflows do not.
bool IsAccountNumber(const std::string& url) {
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(url.data(), url.data() + url.size(), number);
    return error == std::errc{} && end == url.data() + url.size();
}

} // namespace

REGISTER_COMPONENT(SpriteDatabase, Component);

void SpriteData::Describe(TypeInfo<SpriteData>& type) {
    type.Field("ItemName", &SpriteData::ItemName)
        .Field("SkinName", &SpriteData::SkinName)
        .Field("Icon", &SpriteData::Icon);
}

void ItemQualityBackground::Describe(TypeInfo<ItemQualityBackground>& type) {
    type.Field("Quality", &ItemQualityBackground::Quality).Field("Background", &ItemQualityBackground::Background);
}

void LevelInDB::Describe(TypeInfo<LevelInDB>& type) {
    type.Field("Icon", &LevelInDB::Icon).Field("FullName", &LevelInDB::FullName);
}

void SpriteDatabase::Describe(TypeInfo<SpriteDatabase>& type) {
    type.Field("ItemSpriteDatabase", &SpriteDatabase::ItemSpriteDatabase)
        .Field("ItemBackgroundDatabase", &SpriteDatabase::ItemBackgroundDatabase)
        .Field("DefaultAvatar", &SpriteDatabase::DefaultAvatar)
        .Field("Default1x2", &SpriteDatabase::Default1x2)
        .Field("Default2x1", &SpriteDatabase::Default2x1)
        .Field("Default1x1", &SpriteDatabase::Default1x1)
        .Field("LevelDB", &SpriteDatabase::LevelDB);
}

void SpriteDatabase::OnCreate() {
    if (RegisterForTheRun(instance, *this))
        Scenes::ActiveChanged().Add(this, [this](const std::string&, const std::string&) { SceneChanged(); });
}

SpriteData SpriteDatabase::FindItemSprite(std::string_view itemName, std::string_view skinName) const {
    for (const SpriteData& sprite : ItemSpriteDatabase)
        if (sprite.ItemName == itemName && sprite.SkinName == skinName) return sprite;
    // An unlisted pair is loaded by name: item "Knife" with skin "Red" asks for the picture
    // "Knife.Red".
    return {std::string(itemName), std::string(skinName),
            Content::Load<Picture>(fmt::format("{}.{}", itemName, skinName))};
}

ItemQualityBackground SpriteDatabase::FindBackground(WeaponQualityType quality) const {
    for (const ItemQualityBackground& background : ItemBackgroundDatabase)
        if (background.Quality == quality) return background;
    return {};
}

Asset<Picture> SpriteDatabase::Placeholder(IconType shape) const {
    return shape == IconType::Scale2x1 ? Default2x1 : shape == IconType::Scale1x1 ? Default1x1 : Default1x2;
}

Asset<Picture> SpriteDatabase::DefaultLoadingScreen() const {
    if (Screen::Width() == Screen::Height()) return Default1x1;
    return Screen::Width() > Screen::Height() ? Default2x1 : Default1x2;
}

Asset<Picture> SpriteDatabase::RandomMenuLoadingScreen() const {
    const auto& modes = Virtual::Gamemodes();
    if (modes.empty()) return DefaultLoadingScreen();
    // The mode is drawn before the map, so maps of small modes come up more often: with two modes,
    // of one map and of ten, the single map has a chance of 1/2 and each of the others 1/20.
    const std::vector<GamemodeMapDB>& maps = modes[Random::Index(modes.size())]->Maps;
    const Asset<Picture> picture = maps.empty() ? nullptr : maps[Random::Index(maps.size())].Icon2x1_Blured();
    return picture ? picture : DefaultLoadingScreen();
}

Asset<Picture> SpriteDatabase::ReadAddonSpriteOnDisk(std::string_view, std::string_view, IconType shape) const {
    return Placeholder(shape);
}

bool SpriteDatabase::LoadAvatars() {
    return Preferences::GetInt("LoadAvatars", 1) > 0;
}

void SpriteDatabase::SetLoadAvatars(bool load) {
    Preferences::SetInt("LoadAvatars", load ? 1 : 0);
}

std::string SpriteDatabase::GetMyAvatarURL() {
    const Ref<AccountProcess> account = AccountProcess::currentInstance;
    return account && account->AvatarURLSupported() ? account->AvatarURL() : "";
}

void SpriteDatabase::SetMyAvatarURL(std::string url) {
    SaveController::instance->Data.AvatarURL = std::move(url);
}

Asset<Picture> SpriteDatabase::GetMyAvatar() {
    const Ref<AccountProcess> account = AccountProcess::currentInstance;
    if (!account) return DefaultAvatar;
    return account->AvatarURLSupported() ? FindOrStartLoadAvatarSprite(GetMyAvatarURL(), IconType::Scale1x1)
                                         : account->GetMyAvatar();
}

Asset<Picture> SpriteDatabase::FindOrStartLoadAvatarSprite(const std::string& url, IconType shape) {
    const AvatarDatabase* entry = IsAccountNumber(url) ? nullptr : FindOrStartLoad(url, shape);
    return entry ? entry->AvatarSprite : Placeholder(shape);
}

// An entry without a downloaded avatar has no texture, so this can return null where the sprite
// lookup returns a picture.
Asset<Picture> SpriteDatabase::FindOrStartLoadAvatarTexture(const std::string& url, IconType shape) {
    if (IsAccountNumber(url)) return DefaultAvatar;
    const AvatarDatabase* entry = FindOrStartLoad(url, shape);
    return entry ? entry->Avatar : Placeholder(shape);
}

// Entries are matched by the sum of the address alone. The pointer is good only until `AvatarData`
// next changes. Null comes back even when StartLoadAvatar has just added an entry; the next call
// finds it.
const SpriteDatabase::AvatarDatabase* SpriteDatabase::FindOrStartLoad(const std::string& url, IconType shape) {
    const std::uint64_t sum = CalculateSum(url);
    for (const AvatarDatabase& entry : AvatarData)
        if (entry.urlSum == sum) return &entry;
    StartLoadAvatar(url, shape);
    return nullptr;
}

void SpriteDatabase::StartLoadAvatar(const std::string& url, IconType shape) {
    if (!LoadAvatars()) {
        // With loading switched off, the default picture is remembered for the address, so later
        // lookups end there.
        Remember(url, nullptr, DefaultAvatar);
        Log::Debug("Avatar added {}", EnumName(shape));
        return;
    }
    const std::uint64_t sum = CalculateSum(url);
    if (std::count(AvatarLoadingInProgress.begin(), AvatarLoadingInProgress.end(), sum) > 0) return;
    Log::Debug("Start load avatar {} {}", url, EnumName(shape));
    // Marked before the start, because Download takes the mark away, and for an address that is
    // not a web one it does so without waiting.
    AvatarLoadingInProgress.push_back(sum);
    Start(Download(url, shape));
}

// Takes the address by value, as the routine can live on after the caller's string is gone.
Routine SpriteDatabase::Download(std::string url, IconType shape) {
    const std::string secure = ReplaceAll(url, "http://", "https://");
    Asset<Picture> avatar;
    if (secure.starts_with("https://")) {
        const std::shared_ptr<const HttpRequest> request = Http::Get(secure, AvatarLimits);
        co_await request;
        const HttpResponse& response = request->Response;
        if (response.Error.empty() && response.Status < 400)
            avatar = Picture::Decode(ToBytes(response.Body), MaxAvatarPixels);
        if (!avatar) Log::Debug("Avatar not loaded {}", response.Error);
    }
    // Uses the original address, as StartLoadAvatar did, or the mark would stay and block another
    // attempt.
    std::erase(AvatarLoadingInProgress, CalculateSum(url));
    // A failure is remembered too, with the placeholder of the first caller's shape, so the
    // address is not tried again while the entry stays.
    Remember(url, avatar, avatar ? avatar : Placeholder(shape));
    if (!avatar) {
        if (url != GetMyAvatarURL()) OnError.Raise(url, SpriteLoadingError::WrongURL);
        co_return;
    }
    // Lookups treat the HTTPS form as another address, so it gets an entry of its own and needs no
    // second download.
    if (secure != url) Remember(secure, avatar, avatar);
    Log::Debug("Avatar loaded");
}

void SpriteDatabase::Remember(const std::string& url, Asset<Picture> avatar, Asset<Picture> sprite) {
    AvatarData.push_back({url, CalculateSum(url), std::move(avatar), std::move(sprite)});
}

void SpriteDatabase::ClearDatabase() {
    if (!instance) return;
    instance->AvatarData.clear();
    instance->AvatarLoadingInProgress.clear();
}

void SpriteDatabase::SceneChanged() {
    StopAllRoutines();
    const std::string own = GetMyAvatarURL();
    std::erase_if(AvatarData, [&](const AvatarDatabase& entry) { return entry.url != own; });
    // Stopped downloads never reach the line that removes their mark, so the marks go here;
    // otherwise those addresses could not be loaded again.
    AvatarLoadingInProgress.clear();
    Content::ReleaseUnused();
}

} // namespace game
