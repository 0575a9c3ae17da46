// The mode's teams: who is in them, how they are drawn, and where they appear.
#include "game/match/Gamemode_Main.h"
#include "game/match/PlayerOnServer_Main.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Half shares round away from zero and no share falls below one: 0.25 of 10 players is 2.5 and
// gives 3, while 0.25 of 1 player gives 1. In a room smaller than MinimalPlayersToBe a priority
// team still gets one player and another team none. TeamMaximal is applied last, so it caps either
// case.
int WantedSize(const RoleInfo& team, int players) {
    const int share = std::max(1, TruncateToInt(std::round(team.PersentOfAll * static_cast<float>(players))));
    const int inSmallRoom = team.isPriority ? 1 : 0;
    const int size = team.MinimalPlayersToBe <= players ? share : inSmallRoom;
    return team.hasMaximal ? std::min(size, team.TeamMaximal) : size;
}

} // namespace

REGISTER_COMPONENT(SpawnPointIndificator, Component);

void SpawnPointIndificator::Describe(TypeInfo<SpawnPointIndificator>& type) {
    type.Field("ForAllPlayers", &SpawnPointIndificator::ForAllPlayers)
        .Field("ForTeam", &SpawnPointIndificator::ForTeam)
        .Field("tr", &SpawnPointIndificator::tr);
}

// Priority teams take their share first, and the others divide what remains. With 5 players, a
// priority team that wants 2 gets 2, the first ordinary team that wants 4 gets 3, and the next
// gets 0. The sum therefore never exceeds the number of players.
std::vector<int> TeamSizes(const std::vector<RoleInfo>& teams, int players) {
    std::vector<int> sizes(teams.size());
    int left = players;
    for (const bool priority : {true, false})
        for (std::size_t i = 0; i < teams.size(); ++i) {
            if (teams[i].isPriority != priority) continue;
            // The lower bound also turns a negative TeamMaximal into an empty team, which keeps
            // the count left from growing.
            sizes[i] = Clamp(WantedSize(teams[i], players), 0, left);
            left -= sizes[i];
        }
    return sizes;
}

// Sizes of 2 for ordinary team 0 and 1 for priority team 1 give the list 1, 0, 0. The list is
// shorter than the room when the shares don't use up everyone.
std::vector<int> TeamDraws(const std::vector<RoleInfo>& teams, int players) {
    const std::vector<int> sizes = TeamSizes(teams, players);
    std::vector<int> draws;
    for (const bool priority : {true, false})
        for (int team = 0; team < std::ssize(sizes); ++team)
            if (teams[team].isPriority == priority) draws.insert(draws.end(), sizes[team], team);
    return draws;
}

Ref<PlayerOnServer_Main> Gamemode_Main::TakeRandom(std::vector<Ref<PlayerOnServer_Main>>& pool) {
    // Moving the pick to the end lets it be popped without shifting the rest. The pool's order
    // changes, which doesn't matter as each pick is random.
    std::swap(pool[Random::Index(pool.size())], pool.back());
    const Ref<PlayerOnServer_Main> record = pool.back();
    pool.pop_back();
    return record;
}

void Gamemode_Main::GenerateStartRoundAllPlayersTeam() {
    // The empty table has to be turned away here, because the leftover draw below reads team 0.
    if (!ReGenerateTeamsOnRound || Teams.empty()) return;
    // This is a copy, so emptying it leaves the loader's own list alone. TeamDraws returns at most
    // as many entries as the pool holds, so TakeRandom never meets an empty pool. Leftovers join
    // team 0 even past its TeamMaximal.
    auto pool = Records();
    const auto draw = [&](int team, std::string_view note) {
        const Ref<PlayerOnServer_Main> record = TakeRandom(pool);
        record->ChangeTeam(team);
        record->SetTeamSelected(true);
        Log::Debug("{}{} {} LEFT {}", note, Teams[team].Name, record->Name(), pool.size());
    };
    for (const int team : TeamDraws(Teams, static_cast<int>(pool.size())))
        draw(team, Teams[team].isPriority ? "PRIORITY Set player to Team " : "Set player to Team ");
    while (!pool.empty()) draw(0, "PLAYERS NOT SETED  ");
}

// Turns the leader's name into a table index that BelongsTo can compare. A team whose name matches
// none keeps the MyPriorityTeamID it had.
void Gamemode_Main::ResolvePriorityTeams() {
    for (RoleInfo& team : Teams) {
        const auto leader = std::ranges::find(Teams, team.MyTeamNameInPriority, &RoleInfo::Name);
        if (!team.isPriority && leader != Teams.end()) team.MyPriorityTeamID = static_cast<int>(leader - Teams.begin());
    }
}

void Gamemode_Main::PrepareSpawnPoints() {
    const auto markers = Scenes::FindAll<SpawnPointIndificator>();
    for (int team = 0; team < std::ssize(Teams); ++team) {
        auto& points = Teams[team].SpawnPoints;
        // Clearing first keeps a repeated call from listing the same points twice. A marker for
        // all players goes into the list of every team.
        points.clear();
        for (const auto& marker : markers)
            if (marker->ForAllPlayers || marker->ForTeam == team)
                points.push_back(marker->tr ? marker->tr : marker->GetTransform());
    }
}

// The pointer leads into Teams, so it's good only until that vector is resized or replaced.
const RoleInfo* Gamemode_Main::GetTeamInfo(int team) const {
    return team >= 0 && team < std::ssize(Teams) ? &Teams[team] : nullptr;
}

bool Gamemode_Main::CountsAsReady(const PlayerOnServer_Main& record) const {
    return !RequiredTeamSelect || record.TeamSelected();
}

// Membership goes one step up and no further: a player of ordinary team 2 whose MyPriorityTeamID
// is 1 belongs to both 2 and 1. For a player in a priority team that ID is ignored.
bool Gamemode_Main::BelongsTo(const PlayerOnServer_Main& record, int team) const {
    const RoleInfo* own = GetTeamInfo(record.TeamID());
    return record.TeamID() == team || (own && !own->isPriority && own->MyPriorityTeamID == team);
}

int Gamemode_Main::PlayersReadyToPlay() const {
    return static_cast<int>(
        std::ranges::count_if(Records(), [&](const auto& record) { return CountsAsReady(*record); }));
}

int Gamemode_Main::CountTeam(int team) const {
    const RoleInfo* info = GetTeamInfo(team);
    return static_cast<int>(std::ranges::count_if(Records(), [&](const auto& record) {
        // Followers are added only when the team asked about is a priority team; for any other,
        // the record's own team must match exactly. CountAliveTeam asks BelongsTo in either case,
        // and looks at life rather than readiness.
        return CountsAsReady(*record) &&
               (info && info->isPriority ? BelongsTo(*record, team) : record->TeamID() == team);
    }));
}

int Gamemode_Main::CountAliveTeam(int team) const {
    return static_cast<int>(std::ranges::count_if(
        Records(), [&](const auto& record) { return record->PlayerAlive() && BelongsTo(*record, team); }));
}

} // namespace game
