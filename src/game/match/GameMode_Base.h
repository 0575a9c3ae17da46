#pragma once

#include "game/framework/CustomBehaviour.h"
#include "game/framework/Virtual.h"

namespace game {

/// A match system: something that the loader waits for, and tells when players come and go.
class GameMode_Base : public CustomBehaviour {
public:
    static void Describe(TypeInfo<GameMode_Base>& type);

    /// The view on the same object. That of a placed or room-owned system belongs to the master client.
    Ref<VelmoraSyncView> View() const { return Get<VelmoraSyncView>(); }

    /// Runs only on the client that has just become the master.
    virtual void ReadyToChangeMasterClient(std::uint64_t /*newMaster*/) {}
    virtual void PlayerConnected() {}
    virtual void PlayerDisconnected() {}

    /// No round starts before every system has set this.
    bool ReadyToStart = false;
};

} // namespace game
