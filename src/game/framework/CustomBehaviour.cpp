/*
 * Holds back the hooks of match components until SceneAwaked is set. Engine callbacks that come
 * earlier do nothing, so a component created before the release gets AwakeMe and StartMe through
 * direct calls to AwakeSafe and StartSafe.
 */
#include "game/framework/CustomBehaviour.h"

#include "network/VelmoraNetwork.h"
#include "network/VelmoraSyncView.h"

namespace game {

REGISTER_COMPONENT(CustomBehaviour, Component);

void CustomBehaviour::AwakeSafe() {
    if (!std::exchange(AlreadyAwaked, true)) AwakeMe();
}

void CustomBehaviour::StartSafe() {
    // The flag is set before the hooks run, so a nested call can't repeat them.
    if (std::exchange(AlreadyStarted, true)) return;
    AwakeSafe();
    // Read after AwakeSafe, because AwakeMe may have switched this copy off.
    if (!switchedOff) StartMe();
}

bool CustomBehaviour::SwitchOffIfAPlayersCopy() {
    const Ref<VelmoraSyncView> view = Get<VelmoraSyncView>();
    if (!view || view->UniqueSceneViewID != 0 || !VelmoraNetwork::InRoom()) return false;
    view->IsScene(); // Registers it, when its object is being made over the network.
    if (!view->isReady() || (!view->IsInstantiated() && view->isMasterClient())) return false;
    Log::Warning("{} of player {} is switched off: the room has its own", Object().Name(), view->PlayerID());
    // Keeps StartMe and both update hooks from running even if the object is activated again.
    switchedOff = true;
    Object().SetActive(false);
    return true;
}

void CustomBehaviour::OnCreate() {
    if (SceneAwaked) AwakeSafe();
}

void CustomBehaviour::OnStart() {
    if (SceneAwaked) StartSafe();
}

void CustomBehaviour::OnUpdate() {
    if (SceneAwaked && !switchedOff) UpdateMe();
}

void CustomBehaviour::OnLateUpdate() {
    if (SceneAwaked && !switchedOff) LateUpdateMe();
}

} // namespace game
