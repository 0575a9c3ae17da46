/*
 * Turns the two refusal events of the network into notices in the lobby. A full room is first
 * checked against the queue, whose repeated attempts would otherwise bring the notice up each
 * second. Tell opens and logs a dialog, and ConnectQueueController uses it too.
 */
#include "game/lobby/JoinRefusal.h"

#include "engine/scene/Scenes.h"
#include "game/framework/Translator.h"
#include "game/lobby/ConnectQueueController.h"
#include "network/VelmoraNetwork.h"

namespace game {

REGISTER_COMPONENT(JoinRefusal, Component);

void JoinRefusal::Describe(TypeInfo<JoinRefusal>& type) {
    type.Field("ServerFull", &JoinRefusal::ServerFull)
        .Field("RoomFull", &JoinRefusal::RoomFull)
        .Action("Close", &JoinRefusal::Close);
}

void JoinRefusal::OnCreate() {
    // Both notices are hidden before the events that can show them are connected.
    Close();
    VelmoraNetwork::OnServerIsFull.Add(this, [this] { Show(ServerFull, "no room or seat is free"); });
    VelmoraNetwork::OnRoomIsFull.Add(this, [this] {
        // The queue asks again each second, and says itself that it waits for a seat.
        const Ref<ConnectQueueController> queue = Scenes::FindFirst<ConnectQueueController>();
        if (queue && queue->AlreadyInQueue()) return Log::Info("[Lobby] The room is still full; the queue asks again");
        // Its password was right, and there is nothing more to type.
        if (queue) queue->CloseEnterPassword();
        Show(RoomFull, "the room has no free seat");
    });
}

void JoinRefusal::Show(const Ref<SceneObject>& notice, std::string_view why) {
    // Closing both first lets a new refusal replace the one on screen.
    Close();
    Tell(notice, why);
}

void JoinRefusal::Close() {
    // A notice that is not set is skipped here, and Tell returns early for it.
    for (const auto& notice : {ServerFull, RoomFull})
        if (notice) notice->SetActive(false);
}

void Tell(const Ref<SceneObject>& dialog, std::string_view why) {
    if (!dialog) return;
    dialog->SetActive(true);
    const Ref<SceneObject> title = dialog->Find("Title");
    // The title and its translator are both optional; without either, the log falls back to the
    // dialog's own name.
    const Ref<Translator> text = title ? title->Get<Translator>() : nullptr;
    Log::Info("[Lobby] The player is told \"{}\": {}", text ? text->LastText() : dialog->Name(), why);
}

} // namespace game
