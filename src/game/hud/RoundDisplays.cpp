/*
 * Puts the state of the running round on screen: team sizes, the player's role, timed notices, the
 * clock and the base of a player list. Team sizes and the role are polled, by timer and by frame,
 * while the clock and the notices react to events they subscribe to when they start. The notices
 * share RoundNotice, whose virtual Show lets a subclass fill in its text first. The player list
 * instead passes its changes to other clients by remote calls.
 */
#include "game/hud/RoundDisplays.h"

#include "game/character/PlayerHealth.h"
#include "game/framework/GameHelper.h"
#include "game/framework/MonoExtensions.h"
#include "game/match/Gamemode_Main.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/match/TimeUpdater.h"
#include "game/profile/accounts/AccountProcess.h"

namespace game {

namespace {

constexpr float NoticeSeconds = 5;

// A mode that needs no preparation never counts as preparing, whatever RoundPrepareEnded says.
bool IsPreparing(const Gamemode_Main& mode) {
    return mode.NeedRoundPrepare && !mode.RoundPrepareEnded;
}

} // namespace

REGISTER_COMPONENT(ShowPlayersInTeam, Component);
REGISTER_COMPONENT(ShowRole, Component);
REGISTER_COMPONENT(ShowRoleIconOnPlayer, SetActiveOnceByRole);
REGISTER_COMPONENT(RoundNotice, Component);
REGISTER_COMPONENT(ShowRoundStartRole, RoundNotice);
REGISTER_COMPONENT(ShowStartInfo, RoundNotice);
REGISTER_COMPONENT(ShowTime, Component);
REGISTER_COMPONENT(Gamemode_RightPlayerInfo_Base, CustomBehaviour);

void ShowPlayersInTeam::Describe(TypeInfo<ShowPlayersInTeam>& type) {
    type.Field("TeamID", &ShowPlayersInTeam::TeamID)
        .Field("PlayersInTeam", &ShowPlayersInTeam::PlayersInTeam)
        .Action("Refresh", &ShowPlayersInTeam::Refresh);
}

void ShowPlayersInTeam::OnEnable() {
    // Fills in the text at once instead of leaving it to the timer.
    Refresh();
    InvokeEvery("Refresh", 1, 1);
}

void ShowPlayersInTeam::Refresh() {
    const Ref<Gamemode_Main> mode = MainModeLoad::ReadyGamemode();
    const RoleInfo* team = mode ? mode->GetTeamInfo(TeamID) : nullptr;
    if (!team) return PlayersInTeam->SetText("");
    // The share is taken from the room's maximum, not from the players present: 0.25 of 16 places
    // gives 4.
    const int share = RoundToInt(team->PersentOfAll * static_cast<float>(Virtual::MaxPlayers()));
    PlayersInTeam->SetText(fmt::format("{}/{}", mode->CountTeam(TeamID), share));
}

void ShowRole::Describe(TypeInfo<ShowRole>& type) {
    type.Field("All", &ShowRole::All).Field("Image", &ShowRole::Image).Field("Name", &ShowRole::Name);
}

void ShowRole::OnUpdate() {
    const Ref<Gamemode_Main> mode = MainModeLoad::ReadyGamemode();
    // A missing mode, a running preparation and a missing player all end as null here, which hides
    // the display below. A player that is not null also implies a mode, so the next line can use
    // it.
    const Ref<PlayerOnServer_Main> me = mode && !IsPreparing(*mode) ? Virtual::v->MyPlayer() : nullptr;
    const RoleInfo* role = me ? mode->GetTeamInfo(me->TeamID()) : nullptr;
    All->SetActive(role != nullptr);
    if (!role) return;
    Image->Color = role->color;
    Name->SetText(role->RoleName.LastText());
}

void ShowRoleIconOnPlayer::Describe(TypeInfo<ShowRoleIconOnPlayer>& type) {
    type.Field("Name", &ShowRoleIconOnPlayer::Name)
        .Field("Icon", &ShowRoleIconOnPlayer::Icon)
        .Field("Health", &ShowRoleIconOnPlayer::Health);
}

void ShowRoleIconOnPlayer::Apply(const RoleInfo& myRole) {
    const RoleInfo* theirs = GameHelper::GetMyRole(Health);
    // Roles are compared by name, and an owner without a role keeps the icon hidden. When the icon
    // does show, both roles have the same name, so the viewer's own role can supply the colour and
    // the initial.
    Target().SetActive(theirs && theirs->Name == myRole.Name && myRole.TeamShowType == TeamShowType::OnlyForThisTeam);
    Icon->Color = myRole.color;
    // Cut by code point and not by byte, so that a letter of several bytes stays whole.
    Name->SetText(FromCodePoints(ToCodePoints(myRole.RoleName.LastText()).substr(0, 1)));
}

void RoundNotice::Describe(TypeInfo<RoundNotice>& type) {
    type.Field("All", &RoundNotice::All).Action("Hide", &RoundNotice::Hide);
}

// Null on the characters of other players, which is what stops their notices from starting.
Ref<Gamemode_Main> RoundNotice::LocalGamemode() const {
    return GetInParent<VelmoraSyncView>()->IsMine() ? Virtual::v->GameModeBase() : nullptr;
}

void RoundNotice::Show() {
    All->SetActive(true);
    InvokeAfter("Hide", NoticeSeconds);
}

// Does nothing if the preparation is already over, so a character that appears later gets no
// notice. The call to Show is virtual, so a subclass's version runs when the event arrives.
void RoundNotice::ShowAfterPreparation() {
    const Ref<Gamemode_Main> mode = LocalGamemode();
    if (!mode || mode->RoundPrepareEnded) return;
    mode->OnPrepareChange.Add(this, [this](bool ended) {
        if (ended) Show();
    });
}

void ShowRoundStartRole::Describe(TypeInfo<ShowRoundStartRole>& type) {
    type.Field("Info", &ShowRoundStartRole::Info).Field("YourRole", &ShowRoundStartRole::YourRole);
}

// Without a role there is neither a notice nor an achievement; without an account process only the
// achievement is left out.
void ShowRoundStartRole::Show() {
    const Ref<PlayerOnServer_Main> me = Virtual::v->MyPlayer();
    const RoleInfo* role = me ? me->Role() : nullptr;
    if (!role) return Log::Error("ShowRoundStartRole: MyPlayer null ");
    if (AccountProcess::currentInstance) AccountProcess::currentInstance->UnlockAchievement(role->AchievementKey);
    Info->SetText(fmt::format("{} <color={}> {} </color>", YourRole.LastText(), MonoExtensions::ColorToHex(role->color),
                              role->RoleName.LastText()));
    // Called last, so that the text is ready when the panel appears. The qualified name picks the
    // base version; a plain call would come back here.
    RoundNotice::Show();
}

// Spawn types other than these two show no notice.
void ShowStartInfo::OnStart() {
    const Ref<Gamemode_Main> mode = LocalGamemode();
    if (!mode) return;
    if (mode->SpawnType == GamemodeSpawnType::Always) Show();
    if (mode->SpawnType == GamemodeSpawnType::OnRoundStarts) ShowAfterPreparation();
}

void ShowTime::Describe(TypeInfo<ShowTime>& type) {
    type.Field("CurrentTime", &ShowTime::CurrentTime)
        .Field("TimeAdded", &ShowTime::TimeAdded)
        .Field("PrepareText", &ShowTime::PrepareText)
        .Action("ShowAgain", &ShowTime::ShowAgain);
}

void ShowTime::OnStart() {
    CurrentTime->SetText("");
    // Both the TimeUpdater and the mode must exist by the time this starts.
    TimeUpdater::instance->OnTimeUpdated.Add(this, &ShowTime::TimeUpdated);
    Virtual::v->GameModeBase()->OnAddTime.Add(this, &ShowTime::OnAddTime);
}

// While the notice of added time is up, updates leave the text alone, unless the mode has its
// round time disabled, which clears it in any case.
void ShowTime::TimeUpdated(int seconds) {
    const Ref<Gamemode_Main> mode = Virtual::v->GameModeBase();
    if (!mode->RoundTimeEnabled)
        CurrentTime->SetText("");
    else if (!NoShow)
        CurrentTime->SetText(IsPreparing(*mode) ? PrepareText.LastText()
                                                : MonoExtensions::getTime(static_cast<float>(seconds)));
}

void ShowTime::OnAddTime(bool newRound) {
    // The time set for a new round is not announced as added time.
    if (newRound) return;
    NoShow = true;
    CurrentTime->SetText(TimeAdded.LastText());
    InvokeAfter("ShowAgain", NoticeSeconds);
}

void ShowTime::ShowAgain() {
    // Has to be cleared first, or the call below would leave the notice in place. That call brings
    // the clock back at once from the last known time.
    NoShow = false;
    TimeUpdated(TimeUpdater::instance->LastTimeInSeconds);
}

void Gamemode_RightPlayerInfo_Base::Describe(TypeInfo<Gamemode_RightPlayerInfo_Base>& type) {
    type.Remote("Sync_Show", &Gamemode_RightPlayerInfo_Base::Sync_Show)
        .Remote("Sync_Hide", &Gamemode_RightPlayerInfo_Base::Sync_Hide);
}

void Gamemode_RightPlayerInfo_Base::AwakeMe() {
    instance = this;
    PreparePool();
}

// This base only does the relaying, so an override that draws the list must call it to reach the
// other clients. The player travels as an ID, which each client resolves to its own object.
void Gamemode_RightPlayerInfo_Base::Show(PlayerOnServer_Main& player, bool sync) {
    if (sync) Get<VelmoraSyncView>()->RPC("Sync_Show", *this, RpcTarget::Others, player.PlayerID);
}

void Gamemode_RightPlayerInfo_Base::Hide(PlayerOnServer_Main& player, bool sync) {
    if (sync) Get<VelmoraSyncView>()->RPC("Sync_Hide", *this, RpcTarget::Others, player.PlayerID);
}

void Gamemode_RightPlayerInfo_Base::Sync_Show(std::uint64_t playerID) {
    // Passing false keeps the receiver from sending the call on again. An ID that matches no
    // player here is ignored.
    if (const auto player = MainModeLoad::instance->GetPlayerByOwnerID(playerID)) Show(*player, false);
}

void Gamemode_RightPlayerInfo_Base::Sync_Hide(std::uint64_t playerID) {
    if (const auto player = MainModeLoad::instance->GetPlayerByOwnerID(playerID)) Hide(*player, false);
}

} // namespace game
