/*
 * Shows the slots of the map vote and passes the local player's choice on. Vote asks the shared
 * MapChanger to cast or withdraw, and the slot's own mark follows only if that worked. The voters'
 * pictures take a separate path: AvatarVoteController reads the slot's list from the same
 * MapChanger on each update. It uses myID as an index into Votes, so an ID outside that list
 * throws.
 */
#include "game/match/vote/VoteMapController.h"

#include "game/framework/resources/SpriteDatabase.h"
#include "game/hud/Rows.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/match/vote/MapChanger.h"

namespace game {

REGISTER_COMPONENT(VoteMapController, Component);
REGISTER_COMPONENT(MapChangeAvatar, Component);
REGISTER_COMPONENT(AvatarVoteController, Component);

void VoteMapController::Describe(TypeInfo<VoteMapController>& type) {
    type.Field("myID", &VoteMapController::myID)
        .Field("Changer", &VoteMapController::Changer)
        .Field("MyOverdraw", &VoteMapController::MyOverdraw)
        .Field("VoteText", &VoteMapController::VoteText)
        .Field("MapName", &VoteMapController::MapName)
        .Field("Icon", &VoteMapController::Icon)
        .State("myVoted", &VoteMapController::myVoted)
        .Action("Vote", &VoteMapController::Vote);
}

void VoteMapController::Vote() {
    // HasMyVote covers all slots, myVoted only this one. With the vote on slot 2, a call on slot 0
    // changes nothing until slot 2 has withdrawn it.
    const bool votedElsewhere = Changer->HasMyVote && !myVoted;
    if (!votedElsewhere && Changer->ChangeMyVote(myID, myVoted ? -1 : 1)) myVoted = !myVoted;
    MyOverdraw->SetActive(myVoted);
}

void VoteMapController::ShowMap(const GamemodeMapDB& map) {
    Icon->Picture = map.Icon1x2();
    MapName->SetText(Text::Escape(map.ShowName()));
}

void MapChangeAvatar::Describe(TypeInfo<MapChangeAvatar>& type) {
    type.Field("Avatar", &MapChangeAvatar::Avatar);
}

void AvatarVoteController::Describe(TypeInfo<AvatarVoteController>& type) {
    type.Field("myID", &AvatarVoteController::myID)
        .Field("Changer", &AvatarVoteController::Changer)
        .Field("Preset", &AvatarVoteController::Preset)
        .Field("Parrent", &AvatarVoteController::Parrent);
}

void AvatarVoteController::OnUpdate() {
    // Read in place, not copied: this runs in every frame of the vote.
    const std::vector<std::uint64_t>& voters = Changer->Votes.at(myID).PlayerIds;
    GrowPool(Pool, voters.size(), Preset, Parrent);
    // Surplus pictures are hidden and kept for reuse: with 5 in the pool and 3 voters, 0 to 2 show
    // and 3 and 4 are switched off.
    for (std::size_t i = 0; i < Pool.size(); ++i) {
        Pool[i]->Object().SetActive(i < voters.size());
        if (i >= voters.size()) continue;
        const auto voter = MainModeLoad::instance->GetPlayerByOwnerID(voters[i]);
        // A voter who is not found among the players still counts as a picture, with the default
        // avatar.
        Pool[i]->Avatar->Picture = voter ? voter->Avatar() : SpriteDatabase::instance->DefaultAvatar;
    }
}

} // namespace game
