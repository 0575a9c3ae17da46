// The chat as a hostile peer or a quick hand uses it.
#include "engine/input/Input.h"
#include "game/framework/Virtual.h"
#include "game/social/chat/ChatControl.h"
#include "support/puppet/Command.h"

using namespace puppet;
using namespace game;

namespace {

enum class ChatCall { NewGamemodeMessage, TeamMessage, ShowConnected };

Arguments ArgumentsOf(ChatCall call, const std::string& text, int channel) {
    const std::uint64_t me = VelmoraNetwork::PlayerID();
    switch (call) {
    case ChatCall::NewGamemodeMessage: return MakeArguments(text, me);
    case ChatCall::TeamMessage: return MakeArguments(text, text, me, true, channel, Color(1, 0, 0, 1));
    case ChatCall::ShowConnected: return MakeArguments(text);
    }
    return {};
}

} // namespace

/// Sends the others `count` chat calls of `method`, whose texts (words, or the name) are `size` characters long.
PUPPET_COMMAND(chatter) {
    const auto call = command.Get("method", ChatCall::NewGamemodeMessage);
    const int count = command.Get("count", 1);
    const std::string text(command.Get("size", 200), 'w');
    const int channel = command.Get("channel", 0);
    const Ref<ChatControl> chat = ChatControl::instance;
    if (!chat) throw std::runtime_error("there is no chat");
    const std::string method(EnumName(call));
    for (int sent = 0; sent < count && Virtual::onServer() && chat;) {
        for (int batch = 0; batch < 500 && sent < count; ++batch, ++sent)
            chat->Get<VelmoraSyncView>()->Call(
                {method, &chat->Type(), RpcTarget::Others, ArgumentsOf(call, text, channel)});
        co_await NextFrame();
    }
    command.Result = count;
}

/// Presses keys and types texts, all within one frame: `{"keys": ["Return", "hello", "V"]}`, where a name that is
/// no key is typed, and a letter's key types it too, as a keyboard does.
PUPPET_COMMAND(burst) {
    for (const Json& stroke : command["keys"].Items()) {
        const std::string name = stroke.AsString();
        if (const std::optional<KeyCode> key = ParseKey(name)) {
            Input::Post({InputEvent::Kind::KeyDown, *key, Input::PointerPosition()});
            if (name.size() == 1) Input::Post({.What = InputEvent::Kind::Text, .Text = ToLower(name)});
            Input::Post({InputEvent::Kind::KeyUp, *key, Input::PointerPosition()});
        } else {
            Input::Post({.What = InputEvent::Kind::Text, .Text = name});
        }
    }
    co_await NextFrame();
    co_await NextFrame();
}
