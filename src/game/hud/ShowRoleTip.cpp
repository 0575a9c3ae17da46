/*
 * Polls the match on each update and shows the local player's role name, colour and goal while a
 * role can be resolved, hiding the panel otherwise.
 */
#include "game/hud/ShowRoleTip.h"

#include "engine/ui/Text.h"
#include "game/match/Gamemode_Main.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerOnServer_Main.h"

namespace game {

REGISTER_COMPONENT(ShowRoleTip, Component);

void ShowRoleTip::Describe(TypeInfo<ShowRoleTip>& type) {
    type.Field("All", &ShowRoleTip::All).Field("Name", &ShowRoleTip::Name).Field("Tip", &ShowRoleTip::Tip);
}

void ShowRoleTip::OnUpdate() {
    const Ref<Gamemode_Main> mode = MainModeLoad::ReadyGamemode();
    // Each lookup runs only if the one before it succeeded, so a missing mode, player or team ends
    // as a null role.
    const Ref<PlayerOnServer_Main> me = mode && mode->RoundPrepareEnded ? Virtual::v->MyPlayer() : nullptr;
    const RoleInfo* role = me ? mode->GetTeamInfo(me->TeamID()) : nullptr;
    All->SetActive(role != nullptr);
    if (!role) return;
    Name->SetText(role->RoleName.LastText());
    Name->Color = role->color;
    Tip->SetText(role->RoundBeginInfo.Tip.LastText());
}

} // namespace game
