#pragma once

#include "game/Game.h"
#include "network/Network.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

enum class ChatTalkType : std::uint8_t { Global, Team };

/// One row of the talking panel; its object is the row.
class VoiceChatHelper : public Component {
public:
    static void Describe(TypeInfo<VoiceChatHelper>& type);

    Ref<Text> PlayerName;
    Ref<Image> Background;
    Ref<Image> Avatar;
};

/// Lists who is talking. A row lasts a second beyond its talker's last report.
class VoiceChatShow : public Component {
public:
    static void Describe(TypeInfo<VoiceChatShow>& type);

    static inline Ref<VoiceChatShow> instance;

    void ShowMyTalk(ChatTalkType kind, int channel, bool reliable);
    void StopMyTalk();
    int ActiveTalkers() const;

    /// The template of a row.
    Ref<VoiceChatHelper> Helper;
    Ref<SceneObject> Parrent;

private:
    struct UseableTalkers {
        bool Used() const { return Helper->Object().IsActiveSelf(); }

        Ref<VoiceChatHelper> Helper;
        std::uint64_t PlayerID = 0;
        double EndTime = 0;
    };

    void OnCreate() override;
    Routine Sweep();
    UseableTalkers& AddRow();
    UseableTalkers& RowFor(std::uint64_t playerID);

    void SyncMyTalk(std::uint64_t playerID, std::uint8_t kind, int channel);
    void SyncStopMyTalk(std::uint64_t playerID);

    std::vector<UseableTalkers> Pool;
};

} // namespace game
