#pragma once

#include "game/match/Gamemode_Main.h"

namespace engine {
class Image;
class InputField;
class Rect;
class WidgetGroup;
} // namespace engine

namespace game {

class MessageHelper;

/// A place on the screen for the chat panel.
struct ChatPositionContainer {
    static void Describe(TypeInfo<ChatPositionContainer>& type);

    GamemodeChatPosition Position = GamemodeChatPosition::Left;
    Ref<SceneObject> Parrent;
};

/// A match's text chat: global and team messages, system lines, slash commands and the room-wide mute.
class ChatControl : public CustomBehaviour {
public:
    static void Describe(TypeInfo<ChatControl>& type);

    static inline Ref<ChatControl> instance;

    /// The chat and voice channel of the dead.
    static constexpr int SpectatorChannel = 15;
    /// The most rows, and so the most that hold a message.
    static constexpr std::size_t MaxMessages = 100;

    /// Lists a command, written with its slash, in "/help". The handler gets every command, without the slash, and its
    /// argument.
    void RegisterCommand(std::string command, TranslatedText info, const Component* owner,
                         std::function<void(const std::string&, const std::string&)> handler);
    /// Shows a line here, or to everyone. It may hold tags: pass players' words through `Text::Escape`.
    void ShowSystemMessage(const std::string& message, bool toAll = false);
    void ChangeChatPosition(GamemodeChatPosition position);

    bool Opened() const { return opened; }
    /// Opens or closes it.
    void OpenChat();
    /// Closes it, and drops what was typed.
    void Dismiss();
    /// Sends what is in the field.
    void Send();
    /// Starts typing, which on a touch screen brings up the keyboard.
    void FocusToSend();
    /// Runs a typed command, or sends a typed message.
    void DoSendMessage(const std::string& typed);

    void PlayerWasConnected(const std::string& name);
    void PlayerWasDisconnected(const std::string& name);
    void EventWaitPlayers(std::uint8_t needed);

    /// Silences the room for a while.
    void MuteCommuticate();

    /// What shows only while the chat is open.
    Ref<SceneObject> All;
    Ref<InputField> Field;
    /// The template of a row.
    Ref<MessageHelper> ReadyHelper;
    /// Holds the rows.
    Ref<Rect> ScrollRect;
    Ref<WidgetGroup> CanvasGroup;
    Ref<Image> InteractableMask;
    Ref<SceneObject> MuteActiveObject;
    Ref<SceneObject> ChatPositionToReposition;
    std::vector<ChatPositionContainer> ChatPositionList;
    TranslatedText Connected, Disconnected, TooLowPlayerText, Info_ShowCommandList;
    Color DefaultMessageColor;

    bool MuteActive = false;
    VoidChatCommand OnCommandReaded;

private:
    struct RegisteredCommand {
        std::string Command;
        TranslatedText Info;
    };
    /// How many more lines a player may send now.
    struct LineBudget {
        double Lines = 0;
        double CountedAt = -1e9;
        bool Warned = false;
    };

    void AwakeMe() override;
    void StartMe() override;
    void UpdateMe() override;
    /// Opens, or sends and closes, on Return.
    void TakeReturn();

    Ref<VelmoraSyncView> View() const { return Get<VelmoraSyncView>(); }
    void SetOpened(bool open);

    void AddPlayerMessage(const std::string& name, std::string_view nameRowEnd, const std::string& words,
                          std::uint64_t sender, Color color);
    /// A row and when it was filled, which tells whether it still holds that message.
    struct HeldRow {
        Ref<MessageHelper> Row;
        double FilledAt;
    };
    std::vector<HeldRow> AddSystemMessage(const std::string& message);
    /// The number of players a round waits for is out of date once another comes, or the round starts.
    void EndWaitingNotice();
    void RoundStarts();
    /// The first free row; when every row holds a message, two new ones are made, and once there are
    /// `MaxMessages` the oldest is taken again.
    Ref<MessageHelper> FindEmpryMessage();
    /// Makes rows at the end of the pool; they are never destroyed during the match.
    void NewMSG(std::size_t count);
    std::size_t HeldRows() const;
    void UpdateActiveShow();
    /// A text from another player, cut to what the field lets a player type.
    std::string Received(const std::string& text) const;
    /// False, with one warning, for the lines of a player beyond what anyone types.
    bool WithinRate(std::uint64_t sender);

    void TeamMessage(const std::string& name, const std::string& words, std::uint64_t sender, bool fromPlayer,
                     int channel, Color color);
    void NewGamemodeMessage(const std::string& words, std::uint64_t sender);
    void NewMessage(const RemoteCaller& caller, const std::string& name, const std::string& message,
                    std::uint64_t sender, bool fromPlayer);
    void ShowConnected(const RemoteCaller& caller, const std::string& name);
    void ShowDisconnected(const RemoteCaller& caller, const std::string& name);
    void WaitPlayersMessage(std::uint8_t needed);
    void StartMute();
    void StopMute();
    void ClearMute();
    void SetMute(bool muted);

    std::vector<Ref<MessageHelper>> Helpers;
    std::vector<RegisteredCommand> CommandList;
    std::unordered_map<std::uint64_t, LineBudget> budgets;
    std::vector<HeldRow> waitingRows;
    GamemodeChatPosition currentChatPosition = GamemodeChatPosition::Left;
    bool opened = false;
    /// The field holds a line that was sent before the match knew this player.
    bool lineAwaitsRecord = false;
};

} // namespace game
