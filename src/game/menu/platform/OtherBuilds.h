#pragma once

#include "game/profile/DataContainer.h"
#include "game/profile/accounts/AccountProcess.h"

namespace game {

// Components that the scenes of desktop-store and headset builds carry. Here they do nothing, or very little.

class FirebaseController : public Component {};
class SteamInventoryMain : public Component {};
class SteamPlayersInGame : public Component {};
class InventoryManager : public Component {};
class AddVR : public Component {};
class InitializeOnlineServices : public Component {};
class OpenSaveUI : public Component {};

/// Hides its button, as there is no recorder.
class OpenScreenRecorder : public Component {
    void OnCreate() override { Object().SetActive(false); }
};

/// Turns a headset's floating canvas into a flat one.
class FixUI : public Component {
    void OnStart() override;
};

/// The desktop store's connection, which never comes up here.
class SteamManager : public Component {
public:
    static inline bool Disposed = false;
    static inline std::string PlayerName;

    /// Made on first use; empty once disposed.
    static Ref<SteamManager> Instance();
    static bool Initialized();
};

/// An achievement or a leaderboard with what the store last said about it.
struct StoreKey {
    static void Describe(TypeInfo<StoreKey>& type);

    std::string LocalID, GlobalID;
    StringType Type = StringType::Achievement;
    bool Unlocked = false;
    int Score = 0;
};

/// The desktop store's game services: the ID tables and the save container, with no store behind them.
class SteamSystemController : public Component {
public:
    static void Describe(TypeInfo<SteamSystemController>& type);
    static inline Ref<SteamSystemController> instance;
    static inline int saveID = 0;
    static inline std::optional<DataContainer> Container;

    static bool Connected() { return false; }
    static bool CheckIsLastVersion() { return true; }
    static std::string PlayerName() { return SteamManager::PlayerName; }
    void OpenUpdatePage() const;

    /// An unknown ID stands for itself.
    std::string ConvertLocalToGlobal(const std::string& id) const;
    std::string ConvertGlobalToLocal(const std::string& id) const;
    std::vector<std::string> GetLeaderboardIds() const;
    void SetStatus(const std::string& globalID, bool unlocked);
    void SetStatus(const std::string& globalID, int score);

    /// The next of ten names that are used in turn.
    static std::string CurrentSaveName();
    static bool HasSave() { return Container.has_value(); }
    static void CreateContainer() { Container.emplace(); }
    static std::optional<Bytes> LoadData(std::string_view token) {
        return Container ? Container->GetData(token) : std::nullopt;
    }
    static void UpdateData(std::string_view token, Bytes data);
    static Bytes GetSaves() { return Container.value_or(DataContainer()).Write(); }
    /// Unreadable bytes give an empty container.
    static void LoadContainer(ByteView bytes);

    std::vector<StoreKey> keyList;
    std::string MarketGameURL;

private:
    void OnCreate() override;
    /// The place of the first key with that ID, or the list's size.
    std::size_t Find(std::string StoreKey::*kind, const std::string& id) const;
};

} // namespace game
