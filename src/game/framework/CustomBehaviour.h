#pragma once

#include "game/Game.h"
#include "network/VelmoraSyncView.h"

namespace game {

/// Base of a match's components. Its four hooks run only once the loading scene has given its release.
class CustomBehaviour : public Component {
public:
    /// The release; it stays in force for the rest of the run.
    static inline bool SceneAwaked = false;

    /// Each runs its hook unless that has run.
    void AwakeSafe();
    void StartSafe();

protected:
    /// For a component of which a room has one: true, with its object switched off, when a player made this copy as
    /// his own object. Such a copy takes no singleton and runs nothing; the one placed in the map or made by the master
    /// for the room stays in charge.
    bool SwitchOffIfAPlayersCopy();

    /// Calls one of this component's remote methods on the view of its object.
    template <class... Values>
    void Send(std::string_view method, RpcTarget target, const Values&... values) {
        Get<VelmoraSyncView>()->RPC(method, *this, target, values...);
    }

    virtual void AwakeMe() {}
    virtual void StartMe() {}
    virtual void UpdateMe() {}
    virtual void LateUpdateMe() {}

private:
    void OnCreate() final;
    void OnStart() final;
    void OnUpdate() final;
    void OnLateUpdate() final;

    bool AlreadyAwaked = false;
    bool AlreadyStarted = false;
    bool switchedOff = false;
};

} // namespace game
