#pragma once

#include "game/match/RoleInfo.h"
#include "game/social/voice/VoiceChatShow.h"
#include "voice/VoiceComms.h"

namespace game {

/// Puts the local player into the voice rooms of its role, and talks while a talk control is held.
class VoiceController : public Component {
public:
    static void Describe(TypeInfo<VoiceController>& type);

    /// Whether a player of that role hears a voice room: everyone's, and its own team's, as far as the role talks so.
    static bool MayHear(const RoleInfo& role, const std::string& room);

    /// Each does nothing while voice is off or muted, or when the role may not talk that way.
    void PushToTalkOnGlobal() { Talk(ChatTalkType::Global); }
    void PushToTalkOnTeam() { Talk(ChatTalkType::Team); }
    void PushToTalkOff();
    /// Shows or hides `VoiceObject` for everyone.
    void PushToTalk(bool toggle);

    virtual void OnRoundStarts();

    Ref<voice::BroadcastTrigger> GlobalTrigger;
    Ref<voice::BroadcastTrigger> TeamTrigger;
    Ref<SceneObject> VoiceObject;

private:
    void OnStart() override;
    void OnUpdate() override;

    Ref<VelmoraSyncView> View() const { return Get<VelmoraSyncView>(); }
    void EnterRooms(voice::VoiceComms& comms, const RoleInfo& role);
    void Talk(ChatTalkType kind);
    void _syncState(bool talking);

    bool ChatActive = false;
    std::uint8_t VoiceNumber = 0;
    ChatTalkType LastTalk = ChatTalkType::Global;
    double lastUpdateTime = 0;
};

} // namespace game
