/*
 * Zeroes each record's kills, score and deaths before RosterGamemode sets up the round, and
 * refreshes a readout of the local player's kills against the limit in CheckVictoryFFA once a
 * second.
 */
#include "game/modes/ffa/Gamemode_FFA.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/match/victory/CheckVictory.h"

namespace game {

REGISTER_COMPONENT(Gamemode_FFA, RosterGamemode);
REGISTER_COMPONENT(FFA_PlayerKills, Component);

void Gamemode_FFA::GenerateStartRoundAllPlayersTeam() {
    for (const auto& record : Records()) {
        record->ResetKills();
        record->ResetScore();
        record->ResetDeaths();
    }
    RosterGamemode::GenerateStartRoundAllPlayersTeam();
}

void FFA_PlayerKills::Describe(TypeInfo<FFA_PlayerKills>& type) {
    type.Field("Text", &FFA_PlayerKills::Text)
        .Field("FillImage", &FFA_PlayerKills::FillImage)
        .Action("UpdateKills", &FFA_PlayerKills::UpdateKills);
}

void FFA_PlayerKills::UpdateKills() {
    const Ref<PlayerOnServer_Main> me = Virtual::v->MyPlayer();
    const int kills = me ? me->Kills() : 0;
    Text->SetText(fmt::format("{}/{}", kills, CheckVictoryFFA::KillsToWin));
    // With a limit of 20, 5 kills fill 0.25 of the image; Clamp01 keeps kills past the limit from
    // asking for more than a full one.
    FillImage->FillAmount = Clamp01(static_cast<float>(kills) / CheckVictoryFFA::KillsToWin);
}

} // namespace game
