/*
 * Runs the votes to remove players, from the chat command or a direct call to the kick itself. A
 * client's vote goes out by RPC, and each client that knows the target stores it in VoteKickDB,
 * while the master client also announces it. The master recounts every few seconds, and once the
 * votes suffice it tells the room and makes the target leave.
 */
#include "game/social/kick/VoteKickController.h"

#include "engine/ui/Text.h"
#include "game/match/CurrentMenu.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/social/chat/ChatControl.h"
#include "game/social/kick/PlayerActiveController.h"

#include <algorithm>

namespace game {
namespace {

constexpr float FirstCountSeconds = 1;
constexpr float SecondsBetweenCounts = 4;

Ref<PlayerOnServer_Main> RecordOf(std::uint64_t playerID) {
    return MainModeLoad::instance->GetPlayerByOwnerID(playerID);
}

/// The player of that name, else the first whose name contains it, in any case.
Ref<PlayerOnServer_Main> FindByName(std::string_view typed) {
    const std::string wanted = ToLower(Trim(typed));
    // Every name contains the empty text, so without this check a blank argument would pick the
    // first player.
    if (wanted.empty()) return nullptr;
    Ref<PlayerOnServer_Main> partial;
    for (const Ref<PlayerOnServer_Main>& record : MainModeLoad::instance->PlayersOnServer) {
        // A missing record gets an empty name, which can neither equal nor contain the wanted
        // text.
        const std::string name = record ? ToLower(record->Name()) : "";
        // An exact match beats an earlier partial one: "bob" finds Bob even when Bobby comes first
        // in the list.
        if (name == wanted) return record;
        if (!partial && Contains(name, wanted)) partial = record;
    }
    return partial;
}

void ShowLine(const TranslatedText& format, const std::vector<std::string>& values = {}) {
    Virtual::v->Chat()->ShowSystemMessage(FillIn(format.LastText(), values));
}

bool Lists(const std::vector<std::uint64_t>& voters, std::uint64_t playerID) {
    return std::find(voters.begin(), voters.end(), playerID) != voters.end();
}

} // namespace

REGISTER_COMPONENT(VoteKickController, Component);

void VoteKickController::Describe(TypeInfo<VoteKickController>& type) {
    using Self = VoteKickController;
    // The RPC and InvokeEvery calls below refer to these methods by the same strings, so a name
    // must change in both places.
    type.Field("KickCommand", &Self::KickCommand)
        .Field("PlayerNotFoundError", &Self::PlayerNotFoundError)
        .Field("PlayerWantsToKick", &Self::PlayerWantsToKick)
        .Field("NeedMoreVotes", &Self::NeedMoreVotes)
        .Field("PlayerKicked", &Self::PlayerKicked)
        .Action("UpdateVoteKick", &Self::UpdateVoteKick)
        .Remote("syncVoteKick", &Self::syncVoteKick, InOwnName(0))
        .Remote("syncPlayerWantsToKick", &Self::syncPlayerWantsToKick, FromMaster)
        .Remote("syncNeedMoreVotesToKick", &Self::syncNeedMoreVotesToKick, FromMaster)
        .Remote("syncPlayerKickedMessage", &Self::syncPlayerKickedMessage, FromMaster)
        .Remote("syncKick", &Self::syncKick, FromMaster);
}

void VoteKickController::OnStart() {
    Virtual::v->Chat()->RegisterCommand("/votekick", KickCommand, this,
                                        std::bind_front(&VoteKickController::VoteKickCommandReaded, this));
    InvokeEvery("UpdateVoteKick", FirstCountSeconds, SecondsBetweenCounts);
}

void VoteKickController::VoteKickCommandReaded(const std::string& command, const std::string& argument) {
    if (command != "votekick") return;
    if (const Ref<PlayerOnServer_Main> target = FindByName(argument))
        VoteKickPlayer(target);
    else
        ShowLine(PlayerNotFoundError);
}

void VoteKickController::VoteKickPlayer(Ref<PlayerOnServer_Main> target) {
    if (Virtual::isServer())
        SyncKick(*target);
    else
        View()->RPC("syncVoteKick", *this, RpcTarget::AllBuffered, VelmoraNetwork::PlayerID(), target->PlayerID);
}

void VoteKickController::SyncKick(PlayerOnServer_Main& target) {
    // The room is told before the target is made to leave; the second call is addressed to the
    // target alone.
    View()->RPC("syncPlayerKickedMessage", *this, RpcTarget::All, target.GamemodeName());
    View()->RPC("syncKick", *this, target.PlayerID);
}

int VoteKickController::MinimalVotesToKick() {
    const int players = static_cast<int>(MainModeLoad::instance->PlayersOnServer.size());
    // More than half of the players, and never fewer than two: 2 or 3 players need 2 votes, 4 or 5
    // need 3, and 10 need 6.
    return std::max(2, players / 2 + 1);
}

bool VoteKickController::HasMyVoteForPlayer(std::uint64_t playerID) const {
    return std::any_of(VoteKickDB.begin(), VoteKickDB.end(), [&](const VoteKickContainer& votes) {
        return votes.PlayerID == playerID && Lists(votes.PlayersWhoVotedToKick, VelmoraNetwork::PlayerID());
    });
}

// Adds an empty entry if the player has none. The reference is good only until VoteKickDB next
// grows or shrinks.
VoteKickController::VoteKickContainer& VoteKickController::VotesAgainst(std::uint64_t playerID) {
    for (VoteKickContainer& votes : VoteKickDB)
        if (votes.PlayerID == playerID) return votes;
    VoteKickDB.push_back({playerID, {}});
    return VoteKickDB.back();
}

void VoteKickController::UpdateVoteKick() {
    if (!Virtual::isServer()) return;
    const auto hasLeft = std::not_fn(MainModeLoad::ArePlayerOnServer);
    // Those who have left are dropped before the count, both as targets and as voters, so their
    // votes no longer weigh.
    std::erase_if(VoteKickDB, [&](const VoteKickContainer& votes) { return hasLeft(votes.PlayerID); });
    for (VoteKickContainer& votes : VoteKickDB) {
        std::erase_if(votes.PlayersWhoVotedToKick, hasLeft);
        const Ref<PlayerOnServer_Main> target = RecordOf(votes.PlayerID);
        // The need falls as players leave: 3 votes among 6 players are too few, but once a
        // non-voter has gone, 5 players need only 3 and the next count kicks. While the target
        // remains, each count sends the kick again.
        if (target && std::ssize(votes.PlayersWhoVotedToKick) >= MinimalVotesToKick()) SyncKick(*target);
    }
}

void VoteKickController::syncVoteKick(std::uint64_t voter, std::uint64_t target) {
    if (!RecordOf(target)) return;
    std::vector<std::uint64_t>& voters = VotesAgainst(target).PlayersWhoVotedToKick;
    // A repeated vote is neither counted twice nor announced again.
    if (Lists(voters, voter)) return;
    voters.push_back(voter);
    // The vote is stored before this check because HasMyVoteForPlayer reads the list on every
    // client, and a client that becomes master goes on counting from its own list.
    if (!Virtual::isServer()) return;
    const int held = static_cast<int>(voters.size());
    View()->RPC("syncPlayerWantsToKick", *this, RpcTarget::All, voter, target);
    // The master sends its own numbers, so that clients show the same count whatever their own
    // lists hold.
    View()->RPC("syncNeedMoreVotesToKick", *this, RpcTarget::All, target, MinimalVotesToKick(), held);
}

void VoteKickController::syncPlayerWantsToKick(std::uint64_t voter, std::uint64_t target) {
    // The line needs both names, so it is left out where either player is unknown. Names are
    // escaped because a system message may hold tags.
    if (RecordOf(voter) && RecordOf(target))
        ShowLine(PlayerWantsToKick,
                 {Text::Escape(RecordOf(voter)->GamemodeName()), Text::Escape(RecordOf(target)->GamemodeName())});
}

void VoteKickController::syncNeedMoreVotesToKick(std::uint64_t target, int needed, int held) {
    if (RecordOf(target)) ShowLine(NeedMoreVotes, {std::to_string(held), std::to_string(needed)});
}

void VoteKickController::syncPlayerKickedMessage(const std::string& name) {
    ShowLine(PlayerKicked, {Text::Escape(name)});
}

void VoteKickController::syncKick() {
    LeaveAsKicked();
}

} // namespace game
