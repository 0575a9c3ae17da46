/*
 * Declares the component that gathers votes against players. A client's vote enters through
 * VoteKickPlayer, travels by RPC to syncVoteKick and is kept in VoteKickDB, which UpdateVoteKick
 * counts on the master client.
 */
#pragma once

#include "game/framework/TranslatedText.h"
#include "network/Network.h"

namespace game {

class PlayerOnServer_Main;

/// Votes to remove a player. The master client counts them, and its own vote decides at once.
class VoteKickController : public Component {
public:
    static void Describe(TypeInfo<VoteKickController>& type);

    static inline Ref<VoteKickController> instance;

    void VoteKickPlayer(Ref<PlayerOnServer_Main> target);
    // Looks at no votes: the caller must already have settled that the player goes.
    void SyncKick(PlayerOnServer_Main& target);
    static int MinimalVotesToKick();
    bool HasMyVoteForPlayer(std::uint64_t playerID) const;

    TranslatedText KickCommand, PlayerNotFoundError, PlayerWantsToKick, NeedMoreVotes, PlayerKicked;

private:
    /// The votes against one player.
    struct VoteKickContainer {
        std::uint64_t PlayerID;
        // Holds each voter once, so its size is the number of votes.
        std::vector<std::uint64_t> PlayersWhoVotedToKick;
    };

    void OnCreate() override { instance = this; }
    void OnStart() override;

    Ref<VelmoraSyncView> View() const { return Get<VelmoraSyncView>(); }
    void VoteKickCommandReaded(const std::string& command, const std::string& argument);
    void UpdateVoteKick();
    VoteKickContainer& VotesAgainst(std::uint64_t playerID);

    void syncVoteKick(std::uint64_t voter, std::uint64_t target);
    void syncPlayerWantsToKick(std::uint64_t voter, std::uint64_t target);
    void syncNeedMoreVotesToKick(std::uint64_t target, int needed, int held);
    void syncPlayerKickedMessage(const std::string& name);
    void syncKick();

    // One entry for each player voted against. Clients fill it too, but only the master client
    // removes those who have left.
    std::vector<VoteKickContainer> VoteKickDB;
};

} // namespace game
