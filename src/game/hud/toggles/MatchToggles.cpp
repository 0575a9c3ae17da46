/*
 * Shows and hides objects as the match goes on: by menu state, the local player's role, the held
 * weapon and the team choice. Some toggles subscribe to an event, others poll with a repeating
 * Check, and both end by setting the target active or inactive. The role toggles share one wait
 * for a running round and differ in what Apply does with the role. The two team toggles meet in
 * the player's TeamSelected flag, which one clears and the other watches.
 */
#include "game/hud/toggles/MatchToggles.h"

#include "game/match/CurrentMenu.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/profile/SaveController.h"
#include "game/social/chat/ChatControl.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponGunBase.h"

namespace game {

REGISTER_COMPONENT(SetActiveByMenu, SetActiveBase);
REGISTER_COMPONENT(SetActiveOnceByRole, SetActiveBase);
REGISTER_COMPONENT(SetActiveByRole, SetActiveOnceByRole);
REGISTER_COMPONENT(SetActiveByVoiceChat, SetActiveOnceByRole);
REGISTER_COMPONENT(SetActiveByHeldWeapon, SetActiveBase);
REGISTER_COMPONENT(SetActiveByNeedReload, SetActiveByHeldWeapon);
REGISTER_COMPONENT(SetActiveByWeapon, SetActiveByHeldWeapon);
REGISTER_COMPONENT(SetActiveByTeamSelect, SetActiveBase);
REGISTER_COMPONENT(SetActiveByTeamSelectEnabled, SetActiveBase);

void SetActiveByMenu::Describe(TypeInfo<SetActiveByMenu>& type) {
    type.Field("MyMenu", &SetActiveByMenu::MyMenu);
}

// The event reports later changes only, so the present state is applied by hand right after
// subscribing. Without a menu instance the target keeps its state.
void SetActiveByMenu::OnStart() {
    if (!CurrentMenu::instance) return;
    CurrentMenu::instance->OnMenuChanged.Add(this, &SetActiveByMenu::MenuChanged);
    MenuChanged(CurrentMenu::instance->theMenu());
}

// Needs an explicit object: an empty `go` is logged here and does not fall back to the component's
// own object as Target() would.
void SetActiveByMenu::MenuChanged(const std::string& menu) {
    if (go)
        go->SetActive(menu == MyMenu);
    else
        Log::Error("WRONG MENU OBJ {} OnObject {}", MyMenu, Object().Name());
}

void SetActiveOnceByRole::Describe(TypeInfo<SetActiveOnceByRole>& type) {
    type.Action("Check", &SetActiveOnceByRole::Check);
}

// Runs every second until the mode is ready, a round is in progress and the local player has a
// role. The timer is cancelled before Apply, so a role received later does not change the result.
void SetActiveOnceByRole::Check() {
    const Ref<Gamemode_Main> mode = MainModeLoad::ReadyGamemode();
    const Ref<PlayerOnServer_Main> me = mode && mode->RoundInProgress ? Virtual::v->MyPlayer() : nullptr;
    const RoleInfo* role = me ? me->Role() : nullptr;
    if (!role) return;
    CancelInvoke("Check");
    Apply(*role);
}

void SetActiveByRole::Describe(TypeInfo<SetActiveByRole>& type) {
    type.Field("RoleName", &SetActiveByRole::RoleName);
}

void SetActiveByVoiceChat::Describe(TypeInfo<SetActiveByVoiceChat>& type) {
    type.Field("IfNotThisTalk", &SetActiveByVoiceChat::IfNotThisTalk);
}

// When voice is unavailable the target is hidden and the base OnStart is skipped. The role timer
// then never starts, so nothing shows the button again from here.
void SetActiveByVoiceChat::OnStart() {
    if (Virtual::offlineMode() || Virtual::Save()->Data.VoiceDisabled) return Target().SetActive(false);
    SetActiveOnceByRole::OnStart();
}

// Each button is hidden for just one kind of role. With Team it is hidden when the role's voice is
// OnlyGlobal, otherwise when it is OnlyTeam; any other voice type shows both.
void SetActiveByVoiceChat::Apply(const RoleInfo& myRole) {
    const ChatType excludedBy = IfNotThisTalk == ChatTalkType::Team ? ChatType::OnlyGlobal : ChatType::OnlyTeam;
    Target().SetActive(myRole.VoiceType != excludedBy);
}

void SetActiveByHeldWeapon::Describe(TypeInfo<SetActiveByHeldWeapon>& type) {
    type.Field("WeaponController", &SetActiveByHeldWeapon::WeaponController);
}

// Only the local character's controller is listened to; for others the target simply stays hidden.
// The event's argument is ignored because Shown reads the controller itself.
void SetActiveByHeldWeapon::OnCreate() {
    if (WeaponController->View()->IsMine())
        WeaponController->OnWeaponChanged.Add(this, [this](TypeOfWeapon) { Target().SetActive(Shown()); });
    // Hidden until the first weapon change reports in.
    Target().SetActive(false);
}

bool SetActiveByNeedReload::Shown() const {
    const Ref<WeaponGunBase> weapon = WeaponController->CurrentWeapon.WeaponBase;
    return weapon && weapon->NeedReload();
}

void SetActiveByWeapon::Describe(TypeInfo<SetActiveByWeapon>& type) {
    type.Field("WeaponName", &SetActiveByWeapon::WeaponName);
}

bool SetActiveByWeapon::Shown() const {
    return WeaponController->currentWeaponName == WeaponName;
}

void SetActiveByTeamSelect::Describe(TypeInfo<SetActiveByTeamSelect>& type) {
    type.Field("AutobalanceMessage", &SetActiveByTeamSelect::AutobalanceMessage)
        .Action("SelectTeam", &SetActiveByTeamSelect::SelectTeam)
        .Action("Check", &SetActiveByTeamSelect::Check);
}

void SetActiveByTeamSelect::OnStart() {
    MainModeLoad::WhenGamemodeReady(this, [this] { GamemodeIsReady(); });
}

// The mode can be null even in this callback, for instance during a level change. Only a mode that
// requires a choice gets the death handler and the one-second timer.
void SetActiveByTeamSelect::GamemodeIsReady() {
    const Ref<Gamemode_Main> mode = Virtual::v->GameModeBase();
    if (!mode) return Log::Info("Gamemode is null maybe changing level");
    if (!mode->RequiredTeamSelect) return SetEnabled(false);
    Virtual::v->GlobalInGameEvents().OnMyPlayerDie.Add(this, &SetActiveByTeamSelect::Check);
    InvokeEvery("Check", 0, 1);
}

// Without a local player the panel keeps its state until a later call.
void SetActiveByTeamSelect::Check() {
    if (const auto me = Virtual::v->MyPlayer()) Target().SetActive(!me->TeamSelected());
}

// Moves the player when the wanted team leads by two or more, or when it has players and the other
// has none. Wanting team 0: sizes 3 and 2 keep 0, 4 and 2 give 1, and 1 and 0 give 1 through the
// second test. Values other than 0 and 1 pass through unchanged.
int SetActiveByTeamSelect::BalancedTeam(int wanted, int first, int second) {
    if (wanted != 0 && wanted != 1) return wanted;
    const int own = wanted == 0 ? first : second;
    const int other = wanted == 0 ? second : first;
    return own > other + 1 || (other == 0 && own > 0) ? 1 - wanted : wanted;
}

// The message appears only if balancing changed the choice. The flag is set before Check so that
// the panel closes at once, without waiting for the timer.
void SetActiveByTeamSelect::SelectTeam(int team) {
    const Ref<Gamemode_Main> mode = Virtual::v->GameModeBase();
    const int given = mode->RequiredTeamBalance ? BalancedTeam(team, mode->CountTeam(0), mode->CountTeam(1)) : team;
    if (given != team) Virtual::v->Chat()->ShowSystemMessage(AutobalanceMessage.LastText());
    const Ref<PlayerOnServer_Main> me = Virtual::v->MyPlayer();
    me->ChangeTeam(given);
    me->SetTeamSelected(true);
    Check();
}

void SetActiveByTeamSelectEnabled::Describe(TypeInfo<SetActiveByTeamSelectEnabled>& type) {
    type.Action("RequestTeamSelect", &SetActiveByTeamSelectEnabled::RequestTeamSelect);
}

void SetActiveByTeamSelectEnabled::OnStart() {
    MainModeLoad::WhenGamemodeReady(this,
                                    [this] { Target().SetActive(Virtual::v->GameModeBase()->RequiredTeamSelect); });
}

// Clearing the flag is what brings the choice panel back, at the latest on its next timed Check.
void SetActiveByTeamSelectEnabled::RequestTeamSelect() {
    CurrentMenu::instance->OpenGame();
    const Ref<PlayerOnServer_Main> me = Virtual::v->MyPlayer();
    me->KillMyPlayer();
    me->SetTeamSelected(false);
}

} // namespace game
