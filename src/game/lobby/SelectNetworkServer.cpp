/*
 * Takes the player out of the room and back to the home page in a routine that spans several
 * frames, with a waiting notice shown until it ends.
 */
#include "game/lobby/SelectNetworkServer.h"

#include "game/framework/Virtual.h"
#include "game/menu/MenuSwitcher.h"

namespace game {

REGISTER_COMPONENT(ServerRegion, Component);

REGISTER_COMPONENT(SelectNetworkServer, Component);

void SelectNetworkServer::Describe(TypeInfo<SelectNetworkServer>& type) {
    type.Field("Switcher", &SelectNetworkServer::Switcher)
        .Action("Connect", &SelectNetworkServer::Connect)
        .Action("ConnectBest", &SelectNetworkServer::ConnectBest);
}

void SelectNetworkServer::Leave(bool reconnect) {
    // A second press replaces a routine that is still waiting, so two never run side by side.
    StopAllRoutines();
    Start(LeaveAndReturn(reconnect));
}

Routine SelectNetworkServer::LeaveAndReturn(bool reconnect) {
    Switcher->ShowWaitNetworkConnection(true);
    if (Virtual::NetworkReady()) Virtual::v->Disconnect(false);
    co_await EndOfFrame();
    co_await Until([] { return !VelmoraNetwork::CurrentRoom(); });
    if (reconnect && !Virtual::NetworkReady()) {
        Virtual::v->ConnectAgain();
        // A refusal ends the wait too; otherwise the notice would stay up for as long as the
        // connection is refused.
        co_await Until([] { return Virtual::NetworkReady() || Virtual::Refused(); });
    }
    Switcher->ShowWaitNetworkConnection(false);
    Switcher->OpenPage(MainMenuPage::Menu);
}

} // namespace game
