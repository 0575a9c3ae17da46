/*
 * Chooses the voice rooms of the local player and drives its talk controls. Once a round is on and
 * the role is known, OnRoundStarts sets up the rooms that the role's VoiceType permits: room "0"
 * for everyone, and one named after VoiceNumber for the team. Talk then switches on one of the two
 * broadcast triggers, and while ChatActive is set OnUpdate keeps reporting to the talking panel,
 * until PushToTalkOff.
 */
#include "game/social/voice/VoiceController.h"

#include "game/match/MainModeLoad.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/profile/SaveController.h"
#include "game/social/chat/ChatControl.h"

namespace game {
namespace {

const std::string GlobalRoom = "0";
constexpr float SecondsBetweenReports = 0.1f;
constexpr float RetrySeconds = 1;

bool Allows(const RoleInfo& role, ChatTalkType kind) {
    const ChatType only = kind == ChatTalkType::Global ? ChatType::OnlyGlobal : ChatType::OnlyTeam;
    return role.VoiceType == ChatType::GlobalAndTeam || role.VoiceType == only;
}

const RoleInfo* MyRole() {
    const Ref<PlayerOnServer_Main> record = Virtual::v->MyPlayer();
    return record ? record->Role() : nullptr;
}

void Enter(voice::VoiceComms& comms, voice::RoomTrigger& broadcast, voice::RoomTrigger& receipt,
           const std::string& room) {
    comms.GlobalVoiceChat->Tokens.clear();
    comms.TeamVoiceChat->Tokens.clear();
    for (voice::RoomTrigger* trigger : {&broadcast, &receipt}) {
        trigger->Tokens.insert(room);
        trigger->RoomName = room;
    }
    comms.Tokens.insert(room);
}

} // namespace

REGISTER_COMPONENT(VoiceController, Component);

void VoiceController::Describe(TypeInfo<VoiceController>& type) {
    type.Field("GlobalTrigger", &VoiceController::GlobalTrigger)
        .Field("TeamTrigger", &VoiceController::TeamTrigger)
        .Field("VoiceObject", &VoiceController::VoiceObject)
        .State("ChatActive", &VoiceController::ChatActive)
        .Action("PushToTalkOnGlobal", &VoiceController::PushToTalkOnGlobal)
        .Action("PushToTalkOnTeam", &VoiceController::PushToTalkOnTeam)
        .Action("PushToTalkOff", &VoiceController::PushToTalkOff)
        .Action("PushToTalk", &VoiceController::PushToTalk)
        .Action("OnRoundStarts", &VoiceController::OnRoundStarts)
        .Remote("_syncState", &VoiceController::_syncState);
}

// With VoiceNumber 3, an OnlyTeam role hears room "3" but not "0", while GlobalAndTeam hears both.
// "0" is tested first, so it counts as everyone's room whatever the role's number is.
bool VoiceController::MayHear(const RoleInfo& role, const std::string& room) {
    if (room == GlobalRoom) return Allows(role, ChatTalkType::Global);
    return Allows(role, ChatTalkType::Team) && room == std::to_string(role.VoiceNumber);
}

void VoiceController::OnStart() {
    // Switched off before the ownership test, so that the triggers of another player's copy stay
    // off here too.
    GlobalTrigger->SetEnabled(false);
    TeamTrigger->SetEnabled(false);
    if (!View()->IsMine()) return;
    MainModeLoad::WhenGamemodeReady(this, [this] {
        const Ref<Gamemode_Main> mode = MainModeLoad::ReadyGamemode();
        if (mode->RoundInProgress)
            OnRoundStarts();
        else
            mode->OnStartingNewRound.Add(this, &VoiceController::OnRoundStarts);
    });
}

void VoiceController::OnRoundStarts() {
    const Ref<Gamemode_Main> mode = MainModeLoad::ReadyGamemode();
    const RoleInfo* role = mode && mode->RoundInProgress ? MyRole() : nullptr;
    // Drops a retry still waiting, so that a call from the event and a retry cannot leave two
    // chains running.
    CancelInvoke("OnRoundStarts");
    if (!role) return InvokeAfter("OnRoundStarts", RetrySeconds);
    mode->OnStartingNewRound.Remove(this);
    if (const auto comms = Scenes::FindFirst<voice::VoiceComms>()) EnterRooms(*comms, *role);
}

void VoiceController::EnterRooms(voice::VoiceComms& comms, const RoleInfo& role) {
    comms.Tokens.clear();
    if (Allows(role, ChatTalkType::Global)) Enter(comms, *GlobalTrigger, *comms.GlobalVoiceChat, GlobalRoom);
    if (Allows(role, ChatTalkType::Team))
        Enter(comms, *TeamTrigger, *comms.TeamVoiceChat, std::to_string(role.VoiceNumber));
    else // Last round's team would still be heard.
        comms.TeamVoiceChat->RoomName.clear();
}

void VoiceController::Talk(ChatTalkType kind) {
    // A null role stands for another player's copy as well as for a record that has not come yet;
    // either way nothing is switched on.
    const RoleInfo* role = View()->IsMine() ? MyRole() : nullptr;
    const bool silenced =
        SaveController::instance->Data.VoiceDisabled || (ChatControl::instance && ChatControl::instance->MuteActive);
    if (!role || silenced || !Allows(*role, kind)) return;
    // One trigger goes on as the other goes off, so changing from team to global needs no release
    // between.
    GlobalTrigger->SetEnabled(kind == ChatTalkType::Global);
    TeamTrigger->SetEnabled(kind == ChatTalkType::Team);
    ChatActive = true;
    VoiceNumber = kind == ChatTalkType::Team ? role->VoiceNumber : 0;
    LastTalk = kind;
}

void VoiceController::PushToTalkOff() {
    GlobalTrigger->SetEnabled(false);
    TeamTrigger->SetEnabled(false);
    ChatActive = false;
    // Twice, since it may be lost.
    PushToTalk(false);
    PushToTalk(false);
    if (VoiceChatShow::instance) VoiceChatShow::instance->StopMyTalk();
}

// Talk does not send this itself, so showing VoiceObject takes a separate call with true.
void VoiceController::PushToTalk(bool toggle) {
    View()->RPC("_syncState", *this, RpcTarget::AllUnreliable, toggle);
}

void VoiceController::_syncState(bool talking) {
    if (VoiceObject) VoiceObject->SetActive(talking);
}

void VoiceController::OnUpdate() {
    // lastUpdateTime holds when the next report is due. Reports go out at most ten times a second
    // and each keeps the panel's row alive for one second, so a few lost ones do not make it
    // vanish.
    if (!ChatActive || lastUpdateTime >= Time::Now() || !VoiceChatShow::instance) return;
    VoiceChatShow::instance->ShowMyTalk(LastTalk, VoiceNumber, false);
    lastUpdateTime = Time::Now() + SecondsBetweenReports;
}

} // namespace game
