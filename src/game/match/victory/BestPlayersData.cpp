/*
 * Keeps the players' tallies for a round, from which the victory panel picks the best of each
 * category. SyncPlayerBest routes an amount by category index to a BestBase, which adds it to that
 * player's entry. Both classes wait for the game mode and then subscribe to the start of a round,
 * to drop what the last one left.
 */
#include "game/match/victory/BestPlayersData.h"

#include "game/match/Gamemode_Main.h"
#include "game/match/MainModeLoad.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(BestBase, Component);
REGISTER_COMPONENT(BestPlayersData, Component);
REGISTER_COMPONENT(PlayerBestPretendentBase, Component);

void BestBase::Describe(TypeInfo<BestBase>& type) {
    type.Field("VictoryText", &BestBase::VictoryText).Field("BestCode", &BestBase::BestCode);
}

void BestBase::OnStart() {
    MainModeLoad::WhenGamemodeReady(
        this, [this] { Virtual::v->GameModeBase()->OnStartingNewRound.Add(this, &BestBase::ClearData); });
}

void BestBase::AddToPretendent(std::uint64_t playerID, int amount) {
    // A player has at most one entry, so amounts of 5 and 3 end as a single 8. The sum is taken in
    // double because adding two large ints could overflow.
    const auto entry = std::ranges::find(PlayersInPretending, playerID, &PretendentsInBest::PlayerID);
    if (entry == PlayersInPretending.end())
        PlayersInPretending.push_back({playerID, amount});
    else
        entry->Value = TruncateToInt(static_cast<double>(entry->Value) + amount);
}

void BestPlayersData::Describe(TypeInfo<BestPlayersData>& type) {
    type.Field("BestList", &BestPlayersData::BestList).Remote("SyncPlayerBest", &BestPlayersData::SyncPlayerBest);
}

void BestPlayersData::OnCreate() {
    if (Virtual::v) Virtual::v->GlobalInGameEvents().BestPlayersData = this;
}

void BestPlayersData::OnStart() {
    MainModeLoad::WhenGamemodeReady(
        this, [this] { Virtual::v->GameModeBase()->OnStartingNewRound.Add(this, &BestPlayersData::ClearData); });
}

void BestPlayersData::ClearData() {
    // Each BestBase empties its own list on the same event, so only the stored remote calls are
    // left to remove here.
    if (Virtual::isServer()) Virtual::RemoveRPCs(Get<VelmoraSyncView>());
}

void BestPlayersData::SyncPlayerBest(std::uint64_t playerID, int category, int amount) {
    // The index comes from a remote call, so one outside BestList is dropped. BestList needs the
    // same order on each client, or amounts land in different categories.
    if (category >= 0 && category < std::ssize(BestList)) BestList[category]->AddToPretendent(playerID, amount);
}

void PlayerBestPretendentBase::Describe(TypeInfo<PlayerBestPretendentBase>& type) {
    type.Field("BestValue", &PlayerBestPretendentBase::BestValue);
}

} // namespace game
