/*
 * Registers the settings of a team with the type system, pairing each text name with a member
 * pointer so that generic code can reach the value by name. The two functions hold no other logic
 * and keep no state. A role nests a start tip through RoundBeginInfo, whose own type describes
 * what is inside it.
 */
#include "game/match/RoleInfo.h"

namespace game {

void RoleStartInfo::Describe(TypeInfo<RoleStartInfo>& type) {
    type.Field("Tip", &RoleStartInfo::Tip);
}

void RoleInfo::Describe(TypeInfo<RoleInfo>& type) {
    // Text and member are tied together only here: renaming a member in C++ leaves its key as it
    // was, odd spellings such as PersentOfAll included, until the string is edited too.
    type.Field("Name", &RoleInfo::Name)
        .Field("color", &RoleInfo::color)
        .Field("RoleName", &RoleInfo::RoleName)
        .Field("VictoryText", &RoleInfo::VictoryText)
        .Field("TeamMaximal", &RoleInfo::TeamMaximal)
        .Field("hasMaximal", &RoleInfo::hasMaximal)
        .Field("PersentOfAll", &RoleInfo::PersentOfAll)
        .Field("isPriority", &RoleInfo::isPriority)
        .Field("MyTeamNameInPriority", &RoleInfo::MyTeamNameInPriority)
        .Field("UniqueTeamID", &RoleInfo::UniqueTeamID)
        .Field("MyPriorityTeamID", &RoleInfo::MyPriorityTeamID)
        .Field("MinimalPlayersToBe", &RoleInfo::MinimalPlayersToBe)
        .Field("PlayerResource", &RoleInfo::PlayerResource)
        .Field("SpawnPoints", &RoleInfo::SpawnPoints)
        .Field("TeamShowType", &RoleInfo::TeamShowType)
        .Field("ShowThisTeam", &RoleInfo::ShowThisTeam)
        .Field("ChatType", &RoleInfo::ChatType)
        .Field("VoiceType", &RoleInfo::VoiceType)
        .Field("VoiceNumber", &RoleInfo::VoiceNumber)
        .Field("RoundBeginInfo", &RoleInfo::RoundBeginInfo)
        .Field("DeadAddTime", &RoleInfo::DeadAddTime)
        .Field("KarmaLostForKillThisTeam", &RoleInfo::KarmaLostForKillThisTeam)
        .Field("KarmaLostForKillOtherTeams", &RoleInfo::KarmaLostForKillOtherTeams)
        .Field("KarmaLostForKillMyTeamPlayers", &RoleInfo::KarmaLostForKillMyTeamPlayers)
        .Field("AchievementKey", &RoleInfo::AchievementKey)
        .Field("LeaderboardKey", &RoleInfo::LeaderboardKey);
}

} // namespace game
