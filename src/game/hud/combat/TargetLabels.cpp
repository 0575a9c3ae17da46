/*
 * Labels whatever the centre ray hits: a player, a bomb or a body. The base class listens to the
 * caster and passes each hit object to the subclass's Fill, whose result alone decides whether the
 * label shows. When the ray hits nothing, the late update hides it. Subclasses therefore write
 * texts and colours and leave the switching to the base.
 */
#include "game/hud/combat/TargetLabels.h"

#include "engine/ui/Text.h"
#include "game/character/PhysicsCaster.h"
#include "game/character/PlayerDNA.h"
#include "game/character/PlayerHealth.h"
#include "game/character/PlayerRules.h"
#include "game/framework/GameHelper.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/Virtual.h"
#include "game/match/Gamemode_Main.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/weapons/tools/BombController.h"

#include <cmath>

namespace game {

REGISTER_COMPONENT(TargetLabel, Component);
REGISTER_COMPONENT(ShowHitedPlayer, TargetLabel);
REGISTER_COMPONENT(ShowHitedDeadPlayer, TargetLabel);

void TargetLabel::Describe(TypeInfo<TargetLabel>& type) {
    type.Field("Caster", &TargetLabel::Caster).Field("Name", &TargetLabel::Name).Field("All", &TargetLabel::All);
}

void TargetLabel::OnCreate() {
    Disable();
    Name->Tags = false;
    Caster->OnCameraCenterHited.Add(
        this, [this](const Hit& hit, const Ref<Transform>&) { All->SetActive(Fill(hit.Object())); });
}

void TargetLabel::OnLateUpdate() {
    // The sky raises no report.
    if (!Caster->HitedCenter()) Disable();
}

void ShowHitedPlayer::Describe(TypeInfo<ShowHitedPlayer>& type) {
    type.Field("Health", &ShowHitedPlayer::Health).Field("BombUnplant", &ShowHitedPlayer::BombUnplant);
}

bool ShowHitedPlayer::Fill(const SceneObject& target) {
    // A player whose rules forbid the information is not rejected here but falls through to the
    // bomb test, which normally ends in false.
    if (const Ref<PlayerHealth> player = target.Get<PlayerHealth>(); player && player->MyRules->ShowPlayerInfo) {
        FillForPlayer(*player);
        return true;
    }
    // The tag is tested first, so the parents are searched only for objects marked as bombs.
    const Ref<BombController> bomb = target.Tag() == "Bomb" ? target.GetInParent<BombController>() : nullptr;
    if (!bomb) return false;
    Name->SetText(MonoExtensions::getTime(bomb->Timer));
    // Clears the role colour that an earlier player may have left on the same text.
    Name->Color = {};
    // The health text doubles as the line for the bomb's hint.
    Health->SetText(BombUnplant.LastText());
    return true;
}

void ShowHitedPlayer::FillForPlayer(PlayerHealth& player) {
    const Ref<PlayerOnServer_Main> record = player.MyPlayer();
    // Without a match record the name comes from the owner of the network view.
    Name->SetText(record ? record->GamemodeName() : player.RView->Owner().PlayerName);
    // Rounds up, so a player with 0.4 health left reads as 1 and not as 0.
    Health->SetText(std::to_string(TruncateToInt(std::ceil(player.Health))));
    const Ref<Gamemode_Main> mode = Virtual::v->GameModeBase();
    const Ref<PlayerOnServer_Main> me = Virtual::v->MyPlayer();
    // The emptiness test is required because front() on an empty list is undefined; the first
    // team's colour is passed along with both roles.
    if (mode && me && !mode->Teams.empty())
        Name->Color =
            GameHelper::GetSafeRoleColor(me->Role(), GameHelper::GetMyRole(player), mode->Teams.front().color);
}

void ShowHitedDeadPlayer::Describe(TypeInfo<ShowHitedDeadPlayer>& type) {
    type.Field("UnknownName", &ShowHitedDeadPlayer::UnknownName)
        .Field("UnknownColor", &ShowHitedDeadPlayer::UnknownColor)
        .Field("NormalColor", &ShowHitedDeadPlayer::NormalColor)
        .Field("NeedIndifiedBody", &ShowHitedDeadPlayer::NeedIndifiedBody);
}

bool ShowHitedDeadPlayer::Fill(const SceneObject& target) {
    // The hit may land on a child of the body, so the link is sought upwards through the parents.
    const Ref<ToDeadPlayerDNA> link = target.Tag() == "DeadPlayer" ? target.GetInParent<ToDeadPlayerDNA>() : nullptr;
    // A body whose DNA link is not set counts as nothing to show, and the label is hidden.
    if (!link || !link->DNA) return false;
    SetBodyInfo(*link->DNA);
    return true;
}

void ShowHitedDeadPlayer::SetBodyInfo(const DeadPlayer_Info& body) {
    // With NeedIndifiedBody off, the real name appears at once, identified or not.
    const bool unknown = NeedIndifiedBody && !body.Body_Identified;
    Name->SetText(unknown ? UnknownName.LastText() : body.ThisPlayerName);
    Name->Color = unknown ? UnknownColor : NormalColor;
}

} // namespace game
