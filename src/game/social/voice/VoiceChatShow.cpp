/*
 * Shows a panel row for a player who talks. The talker's client sends reports to everybody through
 * ShowMyTalk, and each receiver decides in SyncMyTalk whether its own player may see that talk and
 * in which colour. Rows come from a pool in which an active object means a row in use; a stop
 * message hides the row, and Sweep hides those whose reports have ceased.
 */
#include "game/social/voice/VoiceChatShow.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/GameHelper.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/social/chat/ChatControl.h"

#include <algorithm>

namespace game {
namespace {

constexpr int FirstRows = 3;
constexpr float RowSeconds = 1;

/// The colour of a talker's row; nothing for talk that the listener may not know of.
std::optional<Color> RowColor(const PlayerOnServer_Main& talker, const PlayerOnServer_Main& listener, ChatTalkType kind,
                              int channel) {
    const Ref<Gamemode_Main> mode = MainModeLoad::ReadyGamemode();
    const RoleInfo* talkerRole = mode ? talker.getMyRole() : nullptr;
    const RoleInfo* myRole = mode ? listener.getMyRole() : nullptr;
    if (!talkerRole || !myRole) return std::nullopt;
    if (kind == ChatTalkType::Global)
        return talker.PlayerAlive() ? GameHelper::GetSafeRoleColor(myRole, talkerRole, mode->Teams.at(0).color)
                                    : mode->SpectratorOptions.TeamColor;
    // A living listener with VoiceNumber 2 sees team talk on channel 2 and not on 3; a dead one
    // sees the spectators' channel instead of its team's.
    const int myChannel = listener.PlayerAlive() ? myRole->VoiceNumber : ChatControl::SpectatorChannel;
    return kind == ChatTalkType::Team && channel == myChannel ? std::optional(talkerRole->color) : std::nullopt;
}

} // namespace

REGISTER_COMPONENT(VoiceChatHelper, Component);
REGISTER_COMPONENT(VoiceChatShow, Component);

void VoiceChatHelper::Describe(TypeInfo<VoiceChatHelper>& type) {
    type.Field("PlayerName", &VoiceChatHelper::PlayerName)
        .Field("Background", &VoiceChatHelper::Background)
        .Field("Avatar", &VoiceChatHelper::Avatar);
}

void VoiceChatShow::Describe(TypeInfo<VoiceChatShow>& type) {
    type.Field("Helper", &VoiceChatShow::Helper)
        .Field("Parrent", &VoiceChatShow::Parrent)
        .State("ActiveTalkers", &VoiceChatShow::ActiveTalkers)
        .Remote("SyncMyTalk", &VoiceChatShow::SyncMyTalk, InOwnName(0))
        .Remote("SyncStopMyTalk", &VoiceChatShow::SyncStopMyTalk, InOwnName(0));
}

void VoiceChatShow::OnCreate() {
    instance = this;
    for (int i = 0; i < FirstRows; ++i) AddRow();
    Start(Sweep());
}

void VoiceChatShow::ShowMyTalk(ChatTalkType kind, int channel, bool reliable) {
    if (const Ref<VelmoraSyncView> view = Get<VelmoraSyncView>())
        view->RPC("SyncMyTalk", *this, reliable ? RpcTarget::All : RpcTarget::AllUnreliable, VelmoraNetwork::PlayerID(),
                  static_cast<std::uint8_t>(kind), channel);
}

void VoiceChatShow::StopMyTalk() {
    if (const Ref<VelmoraSyncView> view = Get<VelmoraSyncView>())
        view->RPC("SyncStopMyTalk", *this, RpcTarget::All, VelmoraNetwork::PlayerID());
}

int VoiceChatShow::ActiveTalkers() const {
    return static_cast<int>(std::count_if(Pool.begin(), Pool.end(), std::mem_fn(&UseableTalkers::Used)));
}

Routine VoiceChatShow::Sweep() {
    while (true) {
        // EndTime is looked at once a second, so a row may outlast it by almost that long. This
        // also clears the rows of talkers whose stop message never came.
        for (const UseableTalkers& row : Pool)
            if (row.EndTime < Time::Now()) row.Helper->Object().SetActive(false);
        co_await Seconds(RowSeconds);
    }
}

// The reference points into Pool and holds until the next row is added, since growth may move the
// rows.
VoiceChatShow::UseableTalkers& VoiceChatShow::AddRow() {
    const Ref<SceneObject> row = Instantiate(Helper->Object(), {.Parent = Parrent});
    row->SetActive(false);
    Pool.push_back({row->Get<VoiceChatHelper>()});
    return Pool.back();
}

// The talker's visible row is looked for before a free one, or a talker could get two rows. Pool
// grows when all its rows are in use and does not shrink.
VoiceChatShow::UseableTalkers& VoiceChatShow::RowFor(std::uint64_t playerID) {
    for (UseableTalkers& row : Pool)
        if (row.Used() && row.PlayerID == playerID) return row;
    for (UseableTalkers& row : Pool)
        if (!row.Used()) return row;
    return AddRow();
}

void VoiceChatShow::SyncMyTalk(std::uint64_t playerID, std::uint8_t kind, int channel) {
    const Ref<PlayerOnServer_Main> talker = Virtual::v->SafeMainModeLoad()->GetPlayerByOwnerID(playerID);
    const Ref<PlayerOnServer_Main> listener = Virtual::v->MyPlayer();
    // Talk may come before the records do; the next report, a tenth of a second later, is placed once they have.
    if (!talker || !listener) return;
    // A kind that is neither Global nor Team matches no case in RowColor, so the report is
    // dropped.
    const std::optional<Color> color = RowColor(*talker, *listener, static_cast<ChatTalkType>(kind), channel);
    if (!color) return;

    UseableTalkers& row = RowFor(playerID);
    row.PlayerID = playerID;
    row.EndTime = Time::Now() + RowSeconds;
    row.Helper->Background->Color = *color;
    row.Helper->Avatar->Picture = talker->Avatar();
    // Escaped so that markup in a player's name is shown as text.
    row.Helper->PlayerName->SetText(Text::Escape(talker->Name()));
    row.Helper->Object().SetActive(true);
}

void VoiceChatShow::SyncStopMyTalk(std::uint64_t playerID) {
    // A hidden row keeps its old PlayerID, so this may also match one that is already inactive,
    // which changes nothing.
    for (const UseableTalkers& row : Pool)
        if (row.PlayerID == playerID) row.Helper->Object().SetActive(false);
}

} // namespace game
