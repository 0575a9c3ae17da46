/*
 * Fills the vote menu with a row for each player and turns a press on a row into a vote.
 * VoteKickMenu reuses a pool of rows, and each VoteKickHelper keeps the player it shows, passes
 * the vote to VoteKickController and closes the menu by returning to the game.
 */
#include "game/social/kick/VoteKickMenu.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/Rows.h"
#include "game/match/CurrentMenu.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/social/kick/VoteKickController.h"

namespace game {

REGISTER_COMPONENT(VoteKickHelper, Component);
REGISTER_COMPONENT(VoteKickMenu, Component);

void VoteKickHelper::Describe(TypeInfo<VoteKickHelper>& type) {
    type.Field("Avatar", &VoteKickHelper::Avatar)
        .Field("Name", &VoteKickHelper::Name)
        .Field("Karma", &VoteKickHelper::Karma)
        .Field("VoteButton", &VoteKickHelper::VoteButton)
        .State("PlayerName", [](VoteKickHelper& self) { return self.Name->GetText(); })
        .Action("VoteKick", &VoteKickHelper::VoteKick);
}

// A null player hides the row and clears Player, so that VoteKick then does nothing.
void VoteKickHelper::Show(Ref<PlayerOnServer_Main> player) {
    Player = player;
    Object().SetActive(static_cast<bool>(player));
    if (!player) return;
    Avatar->Picture = player->Avatar();
    Name->SetText(Text::Escape(player->Name()));
    Karma->SetText(std::to_string(player->Karma));
    // There is no button on one's own row, nor on a player against whom one's vote is already
    // stored.
    VoteButton->SetActive(player != Virtual::v->MyPlayer() &&
                          !VoteKickController::instance->HasMyVoteForPlayer(player->PlayerID));
}

void VoteKickHelper::VoteKick() {
    if (!Player) return;
    VoteKickController::instance->VoteKickPlayer(Player);
    CurrentMenu::instance->OpenGame();
}

void VoteKickMenu::Describe(TypeInfo<VoteKickMenu>& type) {
    type.Field("PresetObject", &VoteKickMenu::PresetObject).Field("Parrent", &VoteKickMenu::Parrent);
}

void VoteKickMenu::OnEnable() {
    const Ref<MainModeLoad> loader = Virtual::v->SafeMainModeLoad();
    loader->CheckPlayers();
    const std::vector<Ref<PlayerOnServer_Main>> players = loader->PlayersOnServer;
    GrowPool(Pool, players.size(), PresetObject, Parrent);
    // Goes through the whole pool, not just the players: with 8 rows and 5 players, rows 5 to 7
    // are hidden instead of keeping someone from the last time.
    for (std::size_t i = 0; i < Pool.size(); ++i) Pool[i]->Show(i < players.size() ? players[i] : nullptr);
}

} // namespace game
