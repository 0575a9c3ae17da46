// What a record's owner announces about the player: avatar, voice state and karma.
#include "engine/render/Picture.h"
#include "game/framework/resources/SpriteDatabase.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/profile/SaveController.h"
#include "game/profile/accounts/AccountProcess.h"

#include <algorithm>

namespace game {

namespace {

// Limits for pictures that arrive from other clients: 524,288 bytes encoded and 262,144 pixels
// decoded.
constexpr std::size_t MaxAvatarBytes = 512 * 1024;
constexpr int MaxAvatarPixels = 512 * 512;

} // namespace

// Runs on the owner once the mode is ready. Each value goes out as a buffered call, so late
// joiners receive it too. Without an account the avatar is left unannounced, while the voice state
// and player type are still sent.
void PlayerOnServer_Main::AnnounceProfile() {
    ChangeAllMuted(Virtual::Save()->Data.VoiceDisabled);
    // The list replaces the previous one on every client, so a later call has to name each channel
    // that should stay.
    ChangeVoiceChannel({0});
    if (const Ref<AccountProcess> account = AccountProcess::currentInstance) {
        const UserAvatarType kind = account->AvatarType();
        if (kind == UserAvatarType::URL) ChangeAvatar(account->AvatarURL());
        if (kind == UserAvatarType::ReSend) ChangeAvatarTexture(account->GetMyAvatar());
        if (kind == UserAvatarType::AvatarDB) ChangeAvatarFromDB(account->AvatarNameInDB());
    }
    SyncPlayerType(PlayerType::NonSteam);
}

// A picture held directly takes precedence; the URL is looked up only while there is none.
Asset<Picture> PlayerOnServer_Main::Avatar() const {
    return DirectAvatar ? DirectAvatar
                        : SpriteDatabase::instance->FindOrStartLoadAvatarSprite(avatarURL, IconType::Scale1x1);
}

Asset<Picture> PlayerOnServer_Main::AvatarTexture() const {
    return DirectAvatar ? DirectAvatar
                        : SpriteDatabase::instance->FindOrStartLoadAvatarTexture(avatarURL, IconType::Scale1x1);
}

void PlayerOnServer_Main::ChangeAvatar(const std::string& url) {
    if (View()->IsMine()) Publish("SyncAvatar", url);
}

// The remote name is bound to the same handler as "SyncAvatar", so the database name ends up in
// `avatarURL` and goes through the same lookup as a URL.
void PlayerOnServer_Main::ChangeAvatarFromDB(const std::string& name) {
    if (View()->IsMine()) Publish("SyncAvatarFromDB", name);
}

void PlayerOnServer_Main::ChangeAvatarTexture(Asset<Picture> texture) {
    if (!texture || texture == SpriteDatabase::instance->DefaultAvatar || !View()->IsMine()) return;
    // Set before encoding, so the owner still shows its texture when encoding or sending throws.
    DirectAvatar = texture;
    try {
        Publish("SyncAvatarTexture", texture->Paint().EncodePng());
    } catch (const std::exception& error) {
        Log::Error("Player: error with texture sync {}", error.what());
    }
}

void PlayerOnServer_Main::SyncAvatar(const std::string& url) {
    avatarURL = url;
    UpdateFriend();
}

void PlayerOnServer_Main::SyncAvatarTexture(const Bytes& png) {
    // The byte count is tested first, so larger data never reaches the decoder. Failing either way
    // leaves the previous avatar in place.
    const Asset<Picture> picture = png.size() <= MaxAvatarBytes ? Picture::Decode(png, MaxAvatarPixels) : nullptr;
    if (!picture) return Log::Warning("The avatar of {} is too large or no picture", Name());
    DirectAvatar = picture;
    UpdateFriend();
}

// Runs on each client that receives an avatar, and writes to that client's own save only if the
// record's player is a friend. After a picture sync `avatarURL` is passed on unchanged, since only
// SyncAvatar sets it.
void PlayerOnServer_Main::UpdateFriend() {
    FriendsHander& friends = Virtual::Save()->Data.FriendsHander;
    if (friends.AreWeFriends(UnicalGlobalToken())) friends.UpdateFriendData(UnicalGlobalToken(), Name(), avatarURL);
}

void PlayerOnServer_Main::ChangeVoiceChannel(const Bytes& channels) {
    if (View()->IsMine()) Publish("SyncVoiceChannel", channels);
}

// False for every channel until the owner's first list has arrived.
bool PlayerOnServer_Main::ListenThisChannel(std::uint8_t channel) const {
    return std::ranges::find(voiceChannels, channel) != voiceChannels.end();
}

void PlayerOnServer_Main::ChangeAllMuted(bool muted) {
    if (View()->IsMine()) Publish("SyncAllMuted", muted);
}

void PlayerOnServer_Main::SyncPlayerType(PlayerType type) {
    if (View()->IsMine()) Publish("syncPlayerType", static_cast<std::uint8_t>(type));
}

void PlayerOnServer_Main::SyncPlayerKarma() {
    // Karma is read from the save at the moment of the call, so the call has to be repeated to
    // pass on a change; DoGamemodeReady ties it to the start of a round.
    if (View()->IsMine()) Publish("syncPlayerKarma", Virtual::Save()->Data.Profile.Karma());
}

void PlayerOnServer_Main::ChangeName(const std::string& name) {
    if (View()->IsMine()) Publish("SyncName", name);
}

void PlayerOnServer_Main::SyncName(const std::string& name) {
    // The name that shows is always the room's.
    Log::Debug("Player: Name synced {}", name);
}

} // namespace game
