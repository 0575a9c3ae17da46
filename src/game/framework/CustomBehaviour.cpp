#include "game/framework/CustomBehaviour.h"

namespace game {

REGISTER_COMPONENT(CustomBehaviour, Component);

void CustomBehaviour::AwakeSafe() {
    if (!std::exchange(AlreadyAwaked, true)) AwakeMe();
}

void CustomBehaviour::StartSafe() {
    if (std::exchange(AlreadyStarted, true)) return;
    AwakeSafe();
    StartMe();
}

void CustomBehaviour::OnCreate() {
    if (SceneAwaked) AwakeSafe();
}

void CustomBehaviour::OnStart() {
    if (SceneAwaked) StartSafe();
}

void CustomBehaviour::OnUpdate() {
    if (SceneAwaked) UpdateMe();
}

void CustomBehaviour::OnLateUpdate() {
    if (SceneAwaked) LateUpdateMe();
}

} // namespace game
