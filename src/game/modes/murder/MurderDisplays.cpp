/*
 * Fills two labels of the murder HUD. For a target, Fill looks for a PlayerHealth first and a body
 * second, and ShowAlias turns the owner's ID into the alias and colour that the player's record
 * gives. The clue counter is rewritten in each update until the gun is awarded, and then switches
 * its own object off.
 */
#include "game/modes/murder/MurderDisplays.h"

#include "engine/ui/Text.h"
#include "game/character/PlayerDNA.h"
#include "game/character/PlayerHealth.h"
#include "game/character/PlayerRules.h"
#include "game/match/MainModeLoad.h"
#include "game/modes/murder/MurderClueController.h"
#include "game/modes/murder/PlayerOnServer_Murder.h"

#include <cmath>

namespace game {

REGISTER_COMPONENT(ShowHitedPlayer_Murder, TargetLabel);
REGISTER_COMPONENT(ShowClueCount, Component);

void ShowHitedPlayer_Murder::Describe(TypeInfo<ShowHitedPlayer_Murder>& type) {
    type.Field("Health", &ShowHitedPlayer_Murder::Health);
}

bool ShowHitedPlayer_Murder::Fill(const SceneObject& target) {
    // A player whose rules hide the info falls through to the body check. Health is rounded up, so
    // 0.2 left shows as 1.
    if (const Ref<PlayerHealth> player = target.Get<PlayerHealth>(); player && player->MyRules->ShowPlayerInfo)
        return ShowAlias(player->RView->PlayerID(), std::to_string(TruncateToInt(std::ceil(player->Health))));
    const Ref<ToDeadPlayerDNA> body = target.Get<ToDeadPlayerDNA>();
    return body && body->DNA && ShowAlias(body->DNA->RView->PlayerID(), "");
}

bool ShowHitedPlayer_Murder::ShowAlias(std::uint64_t playerID, const std::string& health) {
    const auto record = MainModeLoad::instance->GetPlayerByOwnerID(playerID).As<PlayerOnServer_Murder>();
    // Without a record nothing is written, and Fill passes the false on.
    if (!record) return false;
    Name->SetText(record->GamemodeName());
    Name->Color = record->MyGamemodeColor().Color;
    Health->SetText(health);
    return true;
}

void ShowClueCount::Describe(TypeInfo<ShowClueCount>& type) {
    type.Field("Clues", &ShowClueCount::Clues).Field("Count", &ShowClueCount::Count);
}

void ShowClueCount::OnUpdate() {
    Count->SetText(fmt::format("{}/{}", Clues->ClueCount, Clues->ClueCountToGetGun));
    if (Clues->MagnumGeted) Object().SetActive(false);
}

} // namespace game
