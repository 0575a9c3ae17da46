#pragma once

#include "game/menu/MenuTypes.h"

namespace game {

/// The region label. There are no regions to show, and it reports that.
class ServerRegion : public Component {
    void OnUpdate() override { throw std::logic_error("ServerRegion not emplemented!"); }
};

/// The region page's actions: both leave the room and return to the home page.
class SelectNetworkServer : public Component {
public:
    static void Describe(TypeInfo<SelectNetworkServer>& type);

    void Connect() { Leave(false); }
    /// Also waits for a ready connection.
    void ConnectBest() { Leave(true); }

    Ref<MenuSwitcher> Switcher;

private:
    void Leave(bool reconnect);
    Routine LeaveAndReturn(bool reconnect);
};

} // namespace game
