#pragma once

#include "game/profile/accounts/AccountProcess.h"
#include "services/GameServices.h"

namespace game {

/// The game-services account: the container is a cloud saved game, and there are leaderboards and achievements.
class GooglePlayProcess final : public AccountProcess {
public:
    static inline Ref<GooglePlayProcess> instance;

    std::string PlayerName() const override { return Service->UserName(); }
    bool Connected() const override { return Service && Service->IsAuthenticated(); }
    bool AvatarURLSupported() const override { return true; }
    std::string AvatarURL() const override { return Service->UserPictureUrl(); }
    UserAvatarType AvatarType() const override { return UserAvatarType::URL; }

    void OpenLeaderboardUI() override;
    void OpenAchievementsUI() override;
    void UnlockAchievement(const std::string& localID) override;
    void AddScoreToLeaderboard(const std::string& localID, std::int64_t amount, bool incremental) override;

    /// The platform behind the account.
    std::unique_ptr<services::GameServices> Service;

    std::string StoredWhere() const override { return "SavedGame (cloud)"; }

private:
    void OnCreate() override;
    void Authenticate() override;
    void LoadContainer() override;
    void SaveContainer() override;
    bool SavesLocally() const override { return false; }
    /// Commits without waiting for an answer: the save under way has asked to open the saved game already.
    void SaveContainerForQuit() override { OpenedToSave(true); }

    void Authenticated(bool success);
    void OpenedToLoad(bool opened);
    void ContentRead(std::optional<Bytes> content);
    void OpenedToSave(bool opened);
    void Committed(bool stored) { SaveFinished(true, stored); }
};

} // namespace game
