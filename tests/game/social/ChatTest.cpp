#include "core/Text.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "game/match/MainModeLoad.h"
#include "game/social/chat/ChatControl.h"
#include "game/social/chat/MessageHelper.h"
#include "support/GameTest.h"

#include <any>

using namespace game;

namespace {

/// The match's chat as it takes the calls of other players, with a match loader that has not started: it knows no
/// player, and so no local player's team either, which puts this one among the dead.
class Chat : public support::GameTest {
protected:
    Chat() {
        MainModeLoad::instance = Spawn(R"({"active": false, "MainModeLoad": {}})")->Get<MainModeLoad>();
        chat = Instantiate(*Prefabs::Find("Chat"))->GetInChildren<ChatControl>();
        Step();
    }
    ~Chat() override { MainModeLoad::instance = {}; }

    /// Runs that remote method of the chat as a call from another player does.
    void Receive(std::string_view method, const std::vector<std::any>& arguments) {
        const RemoteInfo* remote = chat->Type().FindRemote(method, arguments);
        ASSERT_NE(remote, nullptr) << method;
        remote->Call(*chat, arguments);
    }

    /// What the rows that hold a message show, in the order they were filled.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const Ref<SceneObject>& row : chat->ScrollRect->Object().Children())
            if (const Ref<MessageHelper> message = row->Get<MessageHelper>(); message && message->CurrentActive())
                rows.push_back(message->text->GetText());
        return rows;
    }

    /// The rows from the `first` on, joined.
    std::string Joined(std::size_t first = 0) const {
        const std::vector<std::string> rows = Rows();
        std::string text;
        for (std::size_t i = first; i < rows.size(); ++i) text += rows[i];
        return text;
    }

    /// Empties every row.
    void Clear() const {
        for (const Ref<MessageHelper>& row : chat->ScrollRect->Object().GetAllInChildren<MessageHelper>()) row->End();
    }

    Ref<ChatControl> chat;
};

std::string Times(std::size_t count, std::string_view piece) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += piece;
    return text;
}

/// "😀", four bytes and one character.
const std::string Grin = "\xF0\x9F\x98\x80";
/// What a character that is not UTF-8 becomes.
const std::string Replaced = "\xEF\xBF\xBD";

/// Texts from another player are cut to the 160 characters that the field lets a player type, by characters and not
/// by bytes, and names to 32.
struct Cut {
    const char* Case;
    std::string Sent;
    std::string Shown;
};

const Cut TextCuts[] = {
    {"ASCII", std::string(200, 'a'), std::string(160, 'a')},
    {"a four-byte character across the cut", std::string(159, 'a') + Grin + "bcd", std::string(159, 'a') + Grin},
    {"a character after the cut", std::string(160, 'a') + Grin, std::string(160, 'a')},
    {"bytes that are not UTF-8", Times(170, "\xFF"), Times(160, Replaced)},
    {"a sequence broken off", std::string(150, 'a') + "\xC3" + std::string(20, 'b'),
     std::string(150, 'a') + Replaced + std::string(9, 'b')},
    {"41 characters of 164 bytes, uncut", Times(41, Grin), Times(41, Grin)},
};

const Cut NameCuts[] = {
    {"ASCII", std::string(40, 'N'), std::string(32, 'N')},
    {"a four-byte character across the cut", std::string(31, 'N') + Grin + "xyz", std::string(31, 'N') + Grin},
    {"bytes that are not UTF-8", Times(40, "\xFF"), Times(32, Replaced)},
    {"a name of 32, uncut", std::string(32, 'N'), std::string(32, 'N')},
};

/// The colour of a team message, as another player sends it.
const Color Red{1, 0, 0, 1};

TEST_F(Chat, ATeamMessageFromAnotherPlayerIsCutToWhatAPlayerTypes) {
    for (const auto& [what, sent, shown] : TextCuts) {
        Receive("TeamMessage", {std::string("Bob"), sent, std::uint64_t{7}, true, ChatControl::SpectatorChannel, Red});
        EXPECT_EQ(Rows().front(), "Bob") << what;
        EXPECT_EQ(Joined(1), shown) << what;
        for (const std::string& row : Rows()) EXPECT_LE(core::ToUtf16(row).size(), 40) << what;
        Clear();
    }
}

TEST_F(Chat, ASystemLineFromAnotherPlayerIsCutToWhatAPlayerTypes) {
    for (const auto& [what, sent, shown] : TextCuts) {
        Receive("NewMessage", {std::string(" "), sent, std::uint64_t{0}, false});
        EXPECT_EQ(Joined(), shown) << what;
        Clear();
    }
}

TEST_F(Chat, NamesFromAnotherPlayerAreCutTo32Characters) {
    const std::string text(50, 't');
    for (const auto& [what, sent, shown] : NameCuts) {
        Receive("TeamMessage", {sent, text, std::uint64_t{7}, true, ChatControl::SpectatorChannel, Red});
        EXPECT_EQ(Rows().front(), shown) << what;
        Clear();
        Receive("ShowConnected", {sent});
        EXPECT_EQ(Joined(), shown + " " + chat->Connected.LastText()) << what;
        Clear();
        Receive("ShowDisconnected", {sent});
        EXPECT_EQ(Joined(), shown + " " + chat->Disconnected.LastText()) << what;
        Clear();
    }
}

} // namespace
