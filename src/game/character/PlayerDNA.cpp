/*
 * Keeps a trace of an object's last user and, for bodies, the name, tokens and identification as
 * well. The sending methods change no state themselves: they send remote calls, and the handlers
 * store the values on each receiving machine. The trace's lifetime is timed on the server alone,
 * which then sends the removal to all.
 */
#include "game/character/PlayerDNA.h"

#include "core/Text.h"
#include "engine/ui/Text.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/Virtual.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/modes/mafia/Gamemode_Mafia.h"
#include "game/social/chat/ChatControl.h"

namespace game {

REGISTER_COMPONENT(PlayerDNA, Component);
REGISTER_COMPONENT(DeadPlayer_Info, PlayerDNA);
REGISTER_COMPONENT(ToPlayerDNA, Component);
REGISTER_COMPONENT(ToDeadPlayerDNA, Component);

void PlayerDNA::Describe(TypeInfo<PlayerDNA>& type) {
    type.Field("RView", &PlayerDNA::RView)
        .Field("TimeToDelete", &PlayerDNA::TimeToDelete)
        .State("LastUser", &PlayerDNA::LastUser)
        .State("hasDNA", &PlayerDNA::hasDNA)
        .Action("DeleteDNA", &PlayerDNA::DeleteDNA)
        .Remote("SyncDNA", &PlayerDNA::SyncDNA)
        .Remote("SyncDNA_Remove", &PlayerDNA::SyncDNA_Remove);
}

void PlayerDNA::UpdateDNA_ToMe() {
    UpdateDNA_ToOther(AttackerInfo::GenerateFromMyPlayer(1, "LastUser", {"LastUser"}, false));
}

void PlayerDNA::UpdateDNA_ToOther(const AttackerInfo& info) {
    RView->RPC("SyncDNA", *this, RpcTarget::AllBuffered, info);
}

void PlayerDNA::DeleteDNA() {
    RView->RPC("SyncDNA_Remove", *this, RpcTarget::AllBuffered);
}

// Dropping the pending call first gives each use the full lifetime. With 30 seconds, uses at 0 and
// 20 lead to one removal at 50, not an early one at 30.
void PlayerDNA::StartDelete() {
    CancelInvoke("DeleteDNA");
    InvokeAfter("DeleteDNA", TimeToDelete);
}

void PlayerDNA::SyncDNA(const AttackerInfo& info) {
    LastUser = info;
    hasDNA = true;
    DNA_StartTime = static_cast<float>(Time::Now());
    DNA_DeadTime = DNA_StartTime + TimeToDelete;
    // Only the server starts the timer, so a trace brings one removal call and not one from each
    // machine.
    if (Virtual::isServer()) StartDelete();
    SyncedDNA();
}

// The user is gone before SyncedDNA_Remove runs. DeadPlayer_Info replaces this handler and keeps
// LastUser, so on a body hasDNA can be false while LastUser is still filled.
void PlayerDNA::SyncDNA_Remove() {
    hasDNA = false;
    LastUser.reset();
    SyncedDNA_Remove();
}

void DeadPlayer_Info::Describe(TypeInfo<DeadPlayer_Info>& type) {
    type.State("ThisPlayerName", &DeadPlayer_Info::ThisPlayerName)
        .State("Body_Identified", &DeadPlayer_Info::Body_Identified)
        .State("AdditiveBodyData", &DeadPlayer_Info::AdditiveBodyData)
        .Action("IdentifyBody", &DeadPlayer_Info::IdentifyBody)
        .Remote("syncAdditiveData", &DeadPlayer_Info::SetTokens)
        .Remote("syncAdditiveData", &DeadPlayer_Info::SetToken)
        .Remote("syncAdditiveData", &DeadPlayer_Info::ClearTokens)
        .Remote("SyncBodyIdentified", &DeadPlayer_Info::SyncBodyIdentified)
        .Remote("SyncBodyFound", &DeadPlayer_Info::SyncBodyFound);
}

Ref<PlayerOnServer_Main> DeadPlayer_Info::DeadPlayer() const {
    return MainModeLoad::instance ? MainModeLoad::instance->GetPlayerByOwnerID(RView->PlayerID()) : nullptr;
}

void DeadPlayer_Info::OnStart() {
    // A newcomer can get a body before its player's record has started.
    const auto player = DeadPlayer();
    ThisPlayerName = player ? player->Name() : RView->Owner().PlayerName;
}

void DeadPlayer_Info::SyncAdditiveData(const std::vector<std::string>& tokens) {
    RView->RPC("syncAdditiveData", *this, RpcTarget::AllBuffered, tokens);
}

// When `last` is false the first match blocks later ones; when true each match replaces the one
// before. With "Key 1" and "Key 2" stored, a partial search for "Key" finds "Key 1", or "Key 2"
// with `last`; a `full` search fails. A failed search also empties `found`.
bool DeadPlayer_Info::BodyContains(std::string_view token, std::string& found, bool last, bool full) const {
    const std::string* match = nullptr;
    for (const std::string& entry : AdditiveBodyData)
        if ((last || !match) && (full ? entry == token : Contains(entry, token))) match = &entry;
    found = match ? *match : "";
    return match != nullptr;
}

void DeadPlayer_Info::IdentifyBody() {
    if (Body_Identified) return;
    RView->RPC("SyncBodyIdentified", *this, RpcTarget::AllBuffered);
    // Not buffered, unlike the call above: a newcomer learns that the body is identified but does
    // not get the old chat message.
    RView->RPC("SyncBodyFound", *this, RpcTarget::All, VelmoraNetwork::PlayerID());
}

void DeadPlayer_Info::SyncBodyIdentified() {
    // Set before the lookup, so the body counts as identified even if its player has no record; it
    // then keeps the name from OnStart.
    Body_Identified = true;
    const auto player = DeadPlayer();
    if (!player) return;
    ThisPlayerName = player->Name();
    if (const auto mafia = Virtual::v->GameModeBase().As<Gamemode_Mafia>()) mafia->RegisterPlayer(*player, true);
}

void DeadPlayer_Info::SyncBodyFound(std::uint64_t finderID) {
    const auto mafia = Virtual::v->GameModeBase().As<Gamemode_Mafia>();
    const auto player = DeadPlayer();
    const RoleInfo* role = player ? player->Role() : nullptr;
    if (!mafia || !role) return;
    // The message carries markup, so player names are escaped; a tag inside a name would otherwise
    // be read as part of it.
    const std::string body = fmt::format(" <color={}> {} </color> {}", MonoExtensions::ColorToHex(role->color),
                                         role->RoleName.LastText(), Text::Escape(player->GamemodeName()));
    const auto finder = MainModeLoad::instance->GetPlayerByOwnerID(finderID);
    // The finder may have no record by now, in which case a text that needs only the body is used.
    Virtual::v->Chat()->ShowSystemMessage(
        finder ? FillIn(mafia->BodyChecked.LastText(), {Text::Escape(finder->GamemodeName()), body})
               : FillIn(mafia->BodyCheckedNonePlayer.LastText(), {body}));
}

void ToPlayerDNA::Describe(TypeInfo<ToPlayerDNA>& type) {
    type.Field("DNA", &ToPlayerDNA::DNA);
}

void ToDeadPlayerDNA::Describe(TypeInfo<ToDeadPlayerDNA>& type) {
    type.Field("DNA", &ToDeadPlayerDNA::DNA);
}

} // namespace game
