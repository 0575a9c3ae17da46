#pragma once

#include "game/framework/TranslatedText.h"

namespace game {

enum class ChatType : std::uint8_t { GlobalAndTeam, OnlyGlobal, OnlyTeam, No };

/// Who sees a role's colour.
enum class TeamShowType { All, OnlyForThisTeam };

struct RoleStartInfo {
    static void Describe(TypeInfo<RoleStartInfo>& type);

    TranslatedText Tip;
};

/// One team of a game mode.
struct RoleInfo {
    static void Describe(TypeInfo<RoleInfo>& type);

    /// Two roles of the same name count as one for the colour rules.
    std::string Name;
    Color color;
    TranslatedText RoleName;
    TranslatedText VictoryText;

    int TeamMaximal = 0;
    bool hasMaximal = false;
    /// The share of the players that it gets.
    float PersentOfAll = 0;
    /// Generated first, and counted for victory.
    bool isPriority = false;
    std::string MyTeamNameInPriority;
    /// What the rules test: 0 innocents, 1 traitors or murderers, 2 detectives.
    int UniqueTeamID = 0;
    /// The index of `MyTeamNameInPriority`; filled when the mode starts.
    int MyPriorityTeamID = 0;
    /// With fewer players in the room, a priority team gets one player and any other team none.
    int MinimalPlayersToBe = 0;

    /// The character's prefab.
    std::string PlayerResource;
    /// Filled when the mode starts.
    std::vector<Ref<Transform>> SpawnPoints;

    game::TeamShowType TeamShowType = game::TeamShowType::All;
    /// When false, nobody sees this role's colour.
    bool ShowThisTeam = false;
    game::ChatType ChatType = game::ChatType::GlobalAndTeam;
    game::ChatType VoiceType = game::ChatType::GlobalAndTeam;
    /// Its chat and voice channel.
    std::uint8_t VoiceNumber = 0;
    RoleStartInfo RoundBeginInfo;

    /// Seconds added to the clock when a member dies.
    int DeadAddTime = 30;
    /// Hurting a member from another team costs karma instead of earning it.
    bool KarmaLostForKillThisTeam = false;
    /// Members gain or lose karma for hurting other teams.
    bool KarmaLostForKillOtherTeams = false;
    bool KarmaLostForKillMyTeamPlayers = true;

    std::string AchievementKey;
    std::string LeaderboardKey;
};

} // namespace game
