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

protected:
    /// Calls one of this system's remote methods.
    template <class... Values>
    void Send(std::string_view method, RpcTarget target, const Values&... values) {
        const bool outer = std::exchange(sending, true);
        struct Restore {
            bool& flag;
            bool value;
            ~Restore() { flag = value; }
        } restore{sending, outer};
        View()->RPC(method, *this, target, values...);
    }

    /// For a remote method that only the master sends: true on the master when the call did not come from its own
    /// `Send`. Only a changed client sends such a call, and the state that the master keeps for the room stands.
    bool IsForgedOnTheMaster() {
        const Ref<VelmoraSyncView> view = View();
        return !sending && view && view->IsMine();
    }

private:
    bool sending = false;
};

} // namespace game
