#pragma once

#include "game/menu/MenuTypes.h"
#include "network/VelmoraNetwork.h"

namespace game {

class ConnectQueueController;

/// One row of the room browser.
class ServerListPrefab : public Component {
public:
    static void Describe(TypeInfo<ServerListPrefab>& type);

    void SetData(bool Enabled) { All->SetActive(Enabled); }
    /// Stays hidden for a room that this client could not play.
    void SetData(const RoomData& myRoom);
    void ConnectToThis();

    Ref<SceneObject> All;
    Ref<Text> ServerName, Map, Players, Gamemode;
    Ref<Image> MapImage;
    /// Enabled for a room with a password.
    Ref<Graphic> LockedImage;
    Ref<ConnectQueueController> ConnectQueue;

private:
    RoomData thisRoom;
};

} // namespace game
