// The chat's input, messages and mute. ChatRows.cpp shows them.
#include "game/social/chat/ChatControl.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Ui.h"
#include "game/match/CurrentMenu.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/social/chat/ChatText.h"
#include "game/social/chat/MessageHelper.h"
#include "protocol/Records.h"

namespace game {

namespace {

// Time from StartMute to the StopMute that it schedules.
constexpr float MuteSeconds = 30;
constexpr std::size_t StartingRows = 10;
/// Lines that one player may send at once, and how many more each second; far beyond anyone typing.
constexpr double LinesAtOnce = 20;
// An empty budget is full again after 20 / 5 = 4 seconds.
constexpr double LinesPerSecond = 5;

/// How the local player may write right now.
struct ChatRules {
    ChatType Type;
    // Who may read a team line: TeamMessage shows it only where the reader's own channel is the
    // same.
    int Channel;
    Color TeamColor;
};

// A living player follows the role; a dead one, or one without a record, follows the mode's
// spectator options. A living player whose role is missing gets no rules, and so neither writes
// nor reads team lines.
std::optional<ChatRules> RulesFor(Ref<PlayerOnServer_Main> me) {
    if (me && me->PlayerAlive()) {
        const RoleInfo* role = me->getMyRole();
        if (!role) return std::nullopt;
        return ChatRules{role->ChatType, role->VoiceNumber, role->color};
    }
    const Ref<Gamemode_Main> mode = Virtual::v->GameModeBase();
    // Before the game mode exists, the defaults of the options stand in.
    const SpectratorOptionInfo dead = mode ? mode->SpectratorOptions : SpectratorOptionInfo();
    return ChatRules{dead.Chat, ChatControl::SpectatorChannel, dead.TeamColor};
}

} // namespace

REGISTER_COMPONENT(ChatControl, CustomBehaviour);

void ChatPositionContainer::Describe(TypeInfo<ChatPositionContainer>& type) {
    type.Field("Position", &ChatPositionContainer::Position).Field("Parrent", &ChatPositionContainer::Parrent);
}

void ChatControl::Describe(TypeInfo<ChatControl>& type) {
    type.Field("All", &ChatControl::All)
        .Field("Field", &ChatControl::Field)
        .Field("ReadyHelper", &ChatControl::ReadyHelper)
        .Field("ScrollRect", &ChatControl::ScrollRect)
        .Field("CanvasGroup", &ChatControl::CanvasGroup)
        .Field("InteractableMask", &ChatControl::InteractableMask)
        .Field("MuteActiveObject", &ChatControl::MuteActiveObject)
        .Field("ChatPositionToReposition", &ChatControl::ChatPositionToReposition)
        .Field("ChatPositionList", &ChatControl::ChatPositionList)
        .Field("Connected", &ChatControl::Connected)
        .Field("Disconnected", &ChatControl::Disconnected)
        .Field("TooLowPlayerText", &ChatControl::TooLowPlayerText)
        .Field("Info_ShowCommandList", &ChatControl::Info_ShowCommandList)
        .Field("DefaultMessageColor", &ChatControl::DefaultMessageColor);
    type.State("Opened", &ChatControl::Opened)
        .State("MuteActive", &ChatControl::MuteActive)
        .Action("OpenChat", &ChatControl::OpenChat)
        .Action("Send", &ChatControl::Send)
        .Action("FocusToSend", &ChatControl::FocusToSend)
        .Action("DoSendMessage", &ChatControl::DoSendMessage)
        .Action("MuteCommuticate", &ChatControl::MuteCommuticate)
        .Action("StopMute", &ChatControl::StopMute);
    // The names must match the strings given to RPC. The number in InOwnName is the zero-based
    // place of the sender's ID among the arguments, 2 in TeamMessage and 1 in NewGamemodeMessage,
    // so it must follow any change in their order.
    type.Remote("TeamMessage", &ChatControl::TeamMessage, InOwnName(2))
        .Remote("NewGamemodeMessage", &ChatControl::NewGamemodeMessage, InOwnName(1))
        .Remote("NewMessage", &ChatControl::NewMessage)
        .Remote("ShowConnected", &ChatControl::ShowConnected)
        .Remote("ShowDisconnected", &ChatControl::ShowDisconnected, FromMaster)
        .Remote("WaitPlayersMessage", &ChatControl::WaitPlayersMessage, FromMaster)
        .Remote("StartMute", &ChatControl::StartMute)
        .Remote("SetMute", &ChatControl::SetMute, FromMaster);
}

void ChatControl::AwakeMe() {
    instance = this;
    RegisterCommand("/help", Info_ShowCommandList, this, [this](const std::string& command, const std::string&) {
        // Each handler hears every command, so it has to pick out its own. The name arrives
        // without the slash under which it was registered.
        if (command != "help") return;
        for (const RegisteredCommand& entry : CommandList)
            AddSystemMessage(entry.Command + " " + entry.Info.LastText());
    });
}

void ChatControl::StartMe() {
    Virtual::v->chat = this;
    // Ahead of every per-frame hook, so that the keys that follow Return in the same frame are already the chat's.
    World::Current().InputPhase.Add(this, &ChatControl::TakeReturn);
    if (!VelmoraNetwork::OfflineMode()) NewMSG(StartingRows);
    // A joining client announces itself; the host does not.
    if (Virtual::onServer() && !Virtual::isServer()) PlayerWasConnected(Virtual::v->GetMyName());
    SetOpened(false);
    // The mode may not be there yet, so the subscription waits for it.
    MainModeLoad::WhenGamemodeReady(
        this, [this] { Virtual::v->GameModeBase()->OnStartingNewRound.Add(this, &ChatControl::RoundStarts); });
}

void ChatControl::TakeReturn() {
    if (!IsRunning() || !Input::WasPressed(KeyCode::Return)) return;
    // Text typed after the Return that opened the chat, within one frame, reached no field: it is the draft's.
    bool drafting = false;
    // Goes through the events in their order, because one frame can hold several Returns with text
    // between them. With the chat closed, Return, "h", "i" opens it and leaves "hi" in the field;
    // another Return after that closes it and sends "hi".
    for (const InputEvent& event : Input::Events()) {
        if (event.What == InputEvent::Kind::KeyDown && event.Key == KeyCode::Return) {
            // The same three calls serve both directions. On opening, the field gets the focus; on
            // closing, FocusToSend does nothing and Send takes the line.
            const bool wasOpen = opened;
            OpenChat();
            FocusToSend();
            Send();
            drafting = !wasOpen && opened;
        } else if (drafting && event.What == InputEvent::Kind::Text) {
            Field->SetText(Field->GetText() + event.Text);
        }
    }
}

void ChatControl::UpdateMe() {
    // Picks up the line that Send left waiting, as soon as the player's record exists.
    if (lineAwaitsRecord && !opened && Virtual::v->MyPlayer()) Send();
    // Repeated each frame, so that the input stays locked even if something else unlocks it while
    // the chat is open.
    if (opened) CurrentMenu::instance->LockInput();
    UpdateActiveShow();
}

// The list serves /help, while the handler joins an event raised for all commands. It must
// therefore compare the name that it gets.
void ChatControl::RegisterCommand(std::string command, TranslatedText info, const Component* owner,
                                  std::function<void(const std::string&, const std::string&)> handler) {
    CommandList.push_back({std::move(command), std::move(info)});
    OnCommandReaded.Add(owner, std::move(handler));
}

void ChatControl::ChangeChatPosition(GamemodeChatPosition position) {
    // Asking for the present position again moves nothing.
    if (std::exchange(currentChatPosition, position) == position) return;
    for (const ChatPositionContainer& place : ChatPositionList)
        if (place.Position == position) ChatPositionToReposition->SetParent(place.Parrent, false);
}

// This toggles, so a caller that wants the chat closed must look at `opened` first, as Dismiss
// does.
void ChatControl::OpenChat() {
    SetOpened(!opened);
    opened ? CurrentMenu::instance->LockInput() : CurrentMenu::instance->UnlockInput();
}

void ChatControl::Dismiss() {
    // Return both opens and sends, so a draft that stayed would go out with the next opening.
    Field->SetText("");
    if (opened) OpenChat();
}

// Changes only the chat's own state. The lock on the game's input belongs to OpenChat, which is
// why StartMe can call this without touching it.
void ChatControl::SetOpened(bool open) {
    opened = CanvasGroup->Interactable = CanvasGroup->BlocksPointer = InteractableMask->BlocksPointer = open;
    All->SetActive(open);
}

void ChatControl::FocusToSend() {
    if (opened) Field->Focus();
}

void ChatControl::Send() {
    lineAwaitsRecord = false;
    // Leaves before the field is emptied, so a line typed during a mute stays there.
    if (MuteActive) return;
    // Just after joining the match has no record of this player yet: the line waits in the field, and goes once the
    // record comes unless the chat has been opened on it again.
    if (!Virtual::v->MyPlayer()) {
        lineAwaitsRecord = !opened && !Field->GetText().empty();
        return;
    }
    const std::string typed = Field->GetText();
    // Emptied before the rules are checked, so a refused line does not go out with a later Return.
    Field->SetText("");
    DoSendMessage(typed);
}

void ChatControl::DoSendMessage(const std::string& typed) {
    // Checked here too, since this is also an action of its own and can be reached without Send.
    if (MuteActive || typed.empty()) return;
    const Ref<PlayerOnServer_Main> me = Virtual::v->MyPlayer();
    if (!me) return;
    const ChatInput input = ChatInput::Parse(typed);
    // Commands are handled before the chat rules, so they work even for a role that may not write.
    if (input.Command) return OnCommandReaded.Raise(*input.Command, input.Words);

    const std::optional<ChatRules> rules = RulesFor(me);
    if (!rules || rules->Type == ChatType::No) return;
    // OnlyTeam sends every line to the team, while GlobalAndTeam does so only for input marked for
    // it; other lines are global. Team lines also go to all clients, and each one decides by
    // channel whether to show them.
    if (rules->Type == ChatType::OnlyTeam || (rules->Type == ChatType::GlobalAndTeam && input.ForTeam))
        View()->RPC("TeamMessage", *this, RpcTarget::All, me->GamemodeName(), input.Words, me->PlayerID, true,
                    rules->Channel, rules->TeamColor.WithAlpha(DefaultMessageColor.A));
    else
        View()->RPC("NewGamemodeMessage", *this, RpcTarget::All, input.Words, me->PlayerID);
}

// Cuts a received text to the field's own limit, because the sender's field cannot be relied on to
// have done so. A negative limit counts as zero and leaves nothing.
std::string ChatControl::Received(const std::string& text) const {
    const std::size_t most = static_cast<std::size_t>(std::max(Field->MaxLength, 0));
    // UTF-8 never has fewer bytes than characters, so a text this short needs no decoding. With a
    // limit of 4, "éééé" has 8 bytes and goes on to the count, which finds 4 characters and keeps
    // it whole.
    if (text.size() <= most) return text;
    const std::u32string characters = ToCodePoints(text);
    return characters.size() <= most ? text : FromCodePoints(std::u32string_view(characters).substr(0, most));
}

// Asking costs a line when the answer is yes, so call it once for each line, after the other
// reasons to drop it.
bool ChatControl::WithinRate(std::uint64_t sender) {
    // The server names the caller, so there is one budget for each player who has called.
    LineBudget& budget = budgets[sender];
    const double now = Time::RealNow();
    // Refills by the time passed, up to the cap: 0.4 lines left and 2 seconds later make 0.4 + 2 *
    // 5 = 10.4, and 9.4 after this line.
    budget.Lines = std::min(LinesAtOnce, budget.Lines + (now - budget.CountedAt) * LinesPerSecond);
    // Moved on for refused lines as well, or the same seconds would be credited again.
    budget.CountedAt = now;
    // The warning is armed again only by a full budget, so one long flood logs it once.
    if (budget.Lines == LinesAtOnce) budget.Warned = false;
    if (budget.Lines >= 1) {
        budget.Lines -= 1;
        return true;
    }
    if (!std::exchange(budget.Warned, true))
        Log::Warning("Chat lines from player {} come faster than anyone types; they are dropped until they slow down",
                     sender);
    return false;
}

void ChatControl::TeamMessage(const std::string& name, const std::string& words, std::uint64_t sender, bool,
                              int channel, Color color) {
    // These are the reader's rules, not the sender's.
    const std::optional<ChatRules> rules = RulesFor(Virtual::v->MyPlayer());
    // The rate comes last, so lines for other channels use up none of the sender's budget here.
    if (!rules || rules->Channel != channel || !WithinRate(sender)) return;
    // The colour comes from another player, and so does the name, which his record has.
    const bool drawable = IsFinite(Vec3(color.R, color.G, color.B)) && std::isfinite(color.A);
    const auto record = MainModeLoad::instance->GetPlayerByOwnerID(sender);
    AddPlayerMessage(record ? record->GamemodeName() : protocol::BoundName(name), "", Received(words), sender,
                     drawable ? color : DefaultMessageColor);
}

void ChatControl::NewGamemodeMessage(const std::string& words, std::uint64_t sender) {
    const auto record = MainModeLoad::instance->GetPlayerByOwnerID(sender);
    // Without a record there is no name to show, so the line is dropped before it costs anything.
    if (record && WithinRate(sender))
        AddPlayerMessage(record->GamemodeName(), ":", Received(words), sender, DefaultMessageColor);
}

void ChatControl::ShowSystemMessage(const std::string& message, bool toAll) {
    if (toAll)
        View()->RPC("NewMessage", *this, RpcTarget::All, " ", message, std::uint64_t{0}, false);
    else
        AddSystemMessage(message);
}

// The unnamed arguments are ignored; who called is taken from the network's caller alone.
void ChatControl::NewMessage(const RemoteCaller& caller, const std::string&, const std::string& message, std::uint64_t,
                             bool) {
    // No honest client sends a system line to the others; one that comes from another is his own words.
    if (caller.PlayerID == VelmoraNetwork::PlayerID())
        AddSystemMessage(Received(message));
    else
        NewGamemodeMessage(message, caller.PlayerID);
}

void ChatControl::PlayerWasConnected(const std::string& name) {
    View()->RPC("ShowConnected", *this, RpcTarget::All, name);
}

void ChatControl::PlayerWasDisconnected(const std::string& name) {
    View()->RPC("ShowDisconnected", *this, RpcTarget::All, name);
}

void ChatControl::EventWaitPlayers(std::uint8_t needed) {
    View()->RPC("WaitPlayersMessage", *this, RpcTarget::All, needed);
}

void ChatControl::ShowConnected(const RemoteCaller& caller, const std::string& name) {
    // Notices draw on the same budget as the caller's chat lines.
    if (!WithinRate(caller.PlayerID)) return;
    // The joiner names himself here, not through the server, which would have cut the name.
    AddSystemMessage(Text::Escape(protocol::BoundName(name)) + " " + Connected.LastText());
}

void ChatControl::ShowDisconnected(const RemoteCaller& caller, const std::string& name) {
    if (!WithinRate(caller.PlayerID)) return;
    AddSystemMessage(Text::Escape(protocol::BoundName(name)) + " " + Disconnected.LastText());
}

void ChatControl::WaitPlayersMessage(std::uint8_t needed) {
    // Must come before the assignment, which would otherwise lose the rows of the earlier notice.
    EndWaitingNotice();
    waitingRows = AddSystemMessage(TooLowPlayerText.LastText() + " " + std::to_string(needed));
}

void ChatControl::RoundStarts() {
    EndWaitingNotice();
    ClearMute();
}

void ChatControl::MuteCommuticate() {
    // The host starts the mute directly; others ask the master client, so the timer runs there.
    Virtual::isServer() ? StartMute() : View()->RPC("StartMute", *this, RpcTarget::MasterClient);
}

void ChatControl::StartMute() {
    // Buffered, so players who join later get the state too; StopMute is buffered for the same
    // reason.
    View()->RPC("SetMute", *this, RpcTarget::AllBuffered, true);
    InvokeAfter("StopMute", MuteSeconds);
}

void ChatControl::StopMute() {
    View()->RPC("SetMute", *this, RpcTarget::AllBuffered, false);
}

void ChatControl::ClearMute() {
    // Every client hears the round start, but only the owner of the view sends, which keeps it to
    // one message.
    if (View()->IsMine()) StopMute();
}

void ChatControl::SetMute(bool muted) {
    // Send and DoSendMessage read this flag; lines from others are still shown.
    MuteActive = muted;
    MuteActiveObject->SetActive(muted);
}

} // namespace game
