#pragma once

#include "core/Bytes.h"

#include <functional>
#include <memory>

namespace services {

/// What a commit stores in a cloud saved game.
struct SavedGameUpdate {
    std::int64_t PlayedSeconds = 0;
    std::string Description;
    core::Bytes Content;
};

/// A player's account with cloud saved games, leaderboards and achievements.
/// Call it on the main thread; every answer may come on another.
class GameServices {
public:
    using Answer = std::function<void(bool success)>;

    /// An account that lives in files under `folder`.
    static std::unique_ptr<GameServices> MakeLocal(std::string folder);
    virtual ~GameServices() = default;

    virtual void Authenticate(Answer answer) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual std::string UserName() const = 0;
    virtual std::string UserPictureUrl() const = 0;

    /// Comes before each read or commit. A saved game that does not exist yet opens as an empty one.
    virtual void OpenSavedGame(const std::string& name, Answer answer) = 0;
    /// Answers with nothing on failure.
    virtual void ReadSavedGame(const std::string& name, std::function<void(std::optional<core::Bytes>)> answer) = 0;
    virtual void CommitSavedGame(const std::string& name, SavedGameUpdate update, Answer answer) = 0;

    virtual void ReportProgress(const std::string& achievement, double percent) = 0;
    virtual void ReportScore(const std::string& leaderboard, std::int64_t score) = 0;
    /// Answers with nothing when the player has no score there.
    virtual void LoadOwnScore(const std::string& leaderboard,
                              std::function<void(std::optional<std::int64_t>)> answer) = 0;

    virtual void ShowLeaderboards() = 0;
    virtual void ShowAchievements() = 0;
};

} // namespace services
