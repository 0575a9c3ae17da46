/*
 * Declares an account back end that keeps the platform's availability apart from the base's
 * connected flag, and shows a loaded photo in place of the default avatar.
 */
#pragma once

#include "game/profile/accounts/AccountProcess.h"
#include "services/GameCenter.h"

namespace game {

/// The game-centre account. Nothing calls `Init` in this build, so it never becomes available.
class GameCenterProcess final : public AccountProcess {
public:
    static void Describe(TypeInfo<GameCenterProcess>& type);

    /// Set by `Init`.
    static inline Ref<GameCenterProcess> instance;

    // Needs both an instance and a last platform answer without an error; being connected is not
    // enough.
    static bool GameCenterAvaiable() { return instance && instance->available; }

    /// Listens to the platform, which must outlive this object.
    void Init(services::GameCenter& platform);

    std::string PlayerName() const override { return "Velmora Studio"; }
    std::string AvatarURL() const override { return PictureAddress; }
    UserAvatarType AvatarType() const override { return UserAvatarType::AvatarDB; }
    // The default avatar stands in until a photo has been decoded.
    Asset<Picture> GetMyAvatar() const override { return photo ? photo : DefaultAvatar; }

    void StartLoadSavedData(DataCallback) override {}
    void UnlockAchievement(const std::string&) override { Log::Error("Not implemented"); }
    void AddScoreToLeaderboard(const std::string&, std::int64_t, bool) override { Log::Error("Not implemented"); }

    std::string PictureAddress;

private:
    using Error = std::optional<services::GameCenter::Error>;

    // Only starts the routine and returns at once; the answer reaches AuthFinished about a second
    // later.
    void Authenticate() override { Start(SignIn()); }
    Routine SignIn();
    void Authenticated(services::GameCenter& platform, const Error& error);
    void PhotoLoaded(services::GameCenter::PhotoSize size, const Error& error, ByteView file);

    // Set by the platform's answer in Authenticated, whereas SignIn sets connected, so either can
    // be true without the other.
    bool available = false;
    Asset<Picture> photo;
};

} // namespace game
