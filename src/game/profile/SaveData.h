#pragma once

#include "engine/input/KeyCode.h"
#include "game/framework/DateTime.h"
#include "game/profile/FriendsHander.h"
#include "game/profile/PlayerInventory.h"

#include <map>

namespace game {

/// Rounds won on each side.
struct PlayerStatistics {
    static void Describe(TypeInfo<PlayerStatistics>& type);

    int InnocentVictoryCount = 0;
    int TraitorVictoryCount = 0;
    int DetectiveVictoryCount = 0;
};

/// Key bindings, by the name of their action, as the settings' list makes them.
struct InputList {
    static void Describe(TypeInfo<InputList>& type);

    /// Leaves out bindings to keys that the game does not know, which then keep their defaults.
    void Repair(std::vector<std::string>& repairs);

    void AddKey(const std::string& action, KeyCode key) { InputSaved[action] = key; }
    /// The action's key; binds `defaultKey` when it has none.
    KeyCode GetifHas(const std::string& action, KeyCode defaultKey);

    std::map<std::string, KeyCode> InputSaved;
    /// The action whose default each key is.
    std::map<KeyCode, std::string> DefaultKeys;
};

/// Name, level, karma, coins and counters.
struct ProfileSave {
    static void Describe(TypeInfo<ProfileSave>& type);

    static constexpr float ProgressPerLevel = 150;

    /// Reading the level is what turns progress into levels.
    int Level();

    int Karma() const { return karma; }
    void SetKarma(int value);
    /// Both keep it between 100 and 1100.
    void AddKarma(int amount) { ChangeKarma(amount, amount); }
    void LostKarma(int amount) { ChangeKarma(-static_cast<double>(amount), amount); }

    std::string PlayerName;
    float Progress = 0;
    int Wins = 0, Deaths = 0, Kills = 0, Fires = 0;
    float GoldCoins = 0;
    float SilverCoins = 0;

    /// Balances, progress and counts at 0 or more, karma in its range, a level at 0 or more.
    void Repair(std::vector<std::string>& repairs);

private:
    void ChangeKarma(double change, int amount);

    int level = 0;
    int karma = 1000;
};

/// The player's whole stored profile.
struct SaveData {
    static void Describe(TypeInfo<SaveData>& type);

    /// A new player's record.
    static SaveData NewGame();

    /// Brings values that were read from outside within what the game allows, with a line in `repairs` for each.
    void Repair(std::vector<std::string>& repairs);
    /// The text keys that name, for the player, the parts of the record that a line of `repairs` reset: one, or for a
    /// whole block that was lost, each part that it holds.
    static std::vector<std::string_view> RepairedParts(std::string_view repair);

    DateTime LastGiftTime() const { return {LastTime}; }
    void SetLastGiftTime(DateTime time) { LastTime = time.Seconds; }

    bool RateUsDisabled = false;
    bool ReadyForRateUs = false;
    PlayerStatistics Stats;
    InputList Input;
    double LastTime = 0;
    std::uint8_t GiftDay = 0;
    ProfileSave Profile;
    PlayerInventory Inventory;
    std::string AvatarURL;
    bool BloodEnabled = true;
    bool TutorialEnded = false;
    bool NameWriteEnded = false;
    game::FriendsHander FriendsHander;
    bool VoiceDisabled = false;
};

} // namespace game
