#pragma once

#include "game/profile/DataContainer.h"

namespace engine {
struct Picture;
}

namespace game {

enum class UserAvatarType { None, URL, AvatarDB, ReSend };
enum class StringType { Achievement, Leaderboard };

/// Maps one of the game's achievement or leaderboard IDs to the platform's.
struct LocalGlobalString {
    static void Describe(TypeInfo<LocalGlobalString>& type);

    std::string LocalID;
    std::string GlobalID;
    StringType Type = StringType::Achievement;
};

/// What the player must hear about their stored profile.
enum class SaveProblem { Unreadable, SaveFailed, SavesRefused, Repaired };

/// One thing to tell the player, and where the profile that is kept lies.
struct SaveWarning {
    SaveProblem Problem = SaveProblem::Unreadable;
    std::string Where;
    /// For `Repaired`: the text keys of what was reset, each once.
    std::vector<std::string> Parts;
};

/// Base of the account back ends: signs the player in, gives a name and an avatar, and keeps and stores the profile
/// container.
class AccountProcess : public Component {
public:
    static void Describe(TypeInfo<AccountProcess>& type);

    using Callback = std::function<void(bool success)>;
    /// (false, false) for a failure at the first stage, (true, false) at the second, (true, true) for success.
    using DataCallback = std::function<void(bool, bool)>;

    /// The back end that last finished a sign-in.
    static inline Ref<AccountProcess> currentInstance;

    static std::string RandomName();

    virtual std::string PlayerName() const { return RandomName(); }
    virtual bool Connected() const { return connected; }
    bool AuthInProgress() const;
    bool DisconnectInProgress() const;
    bool SavedDataLoadInProgress() const { return false; }
    bool SavedDataSaveInProgress() const { return savedDataSaveInProgress; }

    virtual bool AvatarURLSupported() const { return false; }
    virtual std::string AvatarURL() const { return {}; }
    std::string AvatarNameInDB() const { return {}; }
    virtual UserAvatarType AvatarType() const { return UserAvatarType::None; }
    virtual Asset<Picture> GetMyAvatar() const { return DefaultAvatar; }

    void Connect(Callback callback = {});
    /// Makes this the current back end, and calls the callback of its last sign-in.
    void ConnectionFinished(bool success);
    /// Takes some seconds.
    void Disconnect();

    std::optional<Bytes> GetSavedData(std::string_view token) { return SavedDataContainer.GetData(token); }
    void SetSavedData(std::string_view token, Bytes data) { SavedDataContainer.UpdateData(token, std::move(data)); }

    /// When not signed in, both only start a sign-in.
    virtual void StartLoadSavedData(DataCallback callback);
    /// A save asked for during another follows it, without its callback. While stored data could be neither read nor
    /// set aside, every save fails.
    void StartSaveSavedData(DataCallback callback = {});
    /// Writes the container at once, whatever save is under way, for a run that ends; only where a save may write.
    void SaveBeforeQuit();

    /// Keeps stored data that could not be read as it stood in the data folder, before a save replaces it, and tells
    /// the player: that none of it could be read, or, given `repaired`, the text keys of the parts that were reset.
    /// No save replaces the stored data until they have been told.
    void KeepAside(std::string_view name, ByteView data, std::vector<std::string> repaired = {});

    /// The oldest warning that the player has not been shown; each kind is shown once a run, a failed save again
    /// after a save has succeeded, and damaged data whenever it is read again after the player was told.
    const SaveWarning* UntoldWarning() const { return untold.empty() ? nullptr : &untold.front(); }
    /// The player has read that warning; a save that waited for it goes on.
    void Told();
    /// Where the profile is stored, for the player.
    virtual std::string StoredWhere() const { return LocalPath(); }

    virtual void OpenLeaderboardUI() {}
    virtual void OpenAchievementsUI() {}
    virtual void UnlockAchievement(const std::string& /*localID*/) {}
    virtual void AddScoreToLeaderboard(const std::string& /*localID*/, std::int64_t /*amount*/, bool /*incremental*/) {}

    std::string ConvertLocalToGlobal(const std::string& id) const;
    std::string ConvertGlobalToLocal(const std::string& id) const;

    Asset<Picture> DefaultAvatar;
    std::vector<LocalGlobalString> keyList;

protected:
    /// Begins a sign-in, which ends in `AuthFinished`.
    virtual void Authenticate() = 0;
    /// Ends in `savedDataLoaded` or one of its two failures.
    virtual void LoadContainer() {}
    /// Ends in `SaveFinished`. By default it writes the local file.
    virtual void SaveContainer();
    /// Whether `SaveContainer` writes the local file, at once: then a save asked during another is written at once
    /// too, rather than after it, which a crash in between would lose.
    virtual bool SavesLocally() const { return true; }
    /// Completes a save that is under way, or waiting, when no further frame will run.
    virtual void SaveContainerForQuit() { SaveContainer(); }
    virtual float SignOutSeconds() const { return 10; }
    /// Whether `Connect` answers at once when signed in already.
    virtual bool RepeatsSignIn() const { return true; }
    virtual void FinishDisconnect();

    static constexpr std::string_view LocalName = "Saves";
    static std::string LocalPath();

    void AuthFinished(bool success);
    void savedDataLoaded(std::string_view name, ByteView bytes);
    /// `lost` says that there may be stored data which could not be reached.
    void savedDataLoadFailed(bool lost);
    void savedDataLoadedButFail();
    void SaveFinished(bool opened, bool stored);

    DataContainer SavedDataContainer;
    bool connected = false;

private:
    void OnQuit() override;
    void GameSavedEditor() { SaveFinished(true, true); }
    /// False, with a log line, when the file could not be written.
    bool WriteLocalFile();
    void LoadFinished(bool opened, bool read);
    Routine SignOut();
    void Warn(SaveProblem problem, std::string where, std::vector<std::string> parts = {});
    /// Unreadable or repaired data that the player has not been told of yet: nothing may replace it meanwhile.
    bool HoldsSaves() const;

    Callback ConnectCallback;
    DataCallback DataLoadCallback;
    DataCallback DataSaveCallback;
    bool authInProgress = false;
    bool signOutInProgress = false;
    bool savedDataSaveInProgress = false;
    bool saveAgain = false;
    /// Until a load has succeeded, a save could destroy the real profile.
    bool storedDataAtRisk = true;
    std::vector<SaveWarning> untold;
    std::vector<SaveProblem> warned;
    /// A save asked for while the saves are held, which goes on once the player has been told.
    bool saveHeld = false;
    double lastAuthTime = 0;
    double lastSignOutTime = 0;
};

} // namespace game
