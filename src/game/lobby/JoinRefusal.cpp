#include "game/lobby/JoinRefusal.h"

#include "engine/scene/Scenes.h"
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
    Close();
    VelmoraNetwork::OnServerIsFull.Add(this, [this] { Show(ServerFull); });
    VelmoraNetwork::OnRoomIsFull.Add(this, [this] {
        // The queue asks again each second, and says itself that it waits for a seat.
        const Ref<ConnectQueueController> queue = Scenes::FindFirst<ConnectQueueController>();
        if (queue && queue->AlreadyInQueue()) return;
        // Its password was right, and there is nothing more to type.
        if (queue) queue->CloseEnterPassword();
        Show(RoomFull);
    });
}

void JoinRefusal::Show(const Ref<SceneObject>& notice) {
    Close();
    if (notice) notice->SetActive(true);
}

void JoinRefusal::Close() {
    for (const auto& notice : {ServerFull, RoomFull})
        if (notice) notice->SetActive(false);
}

} // namespace game
