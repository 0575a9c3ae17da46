/*
 * Publishes the controller as instance and applies its GravityVector to the physics world at
 * creation, so the controller created last decides both, and later edits of the field change
 * nothing by themselves.
 */
#include "game/modes/sandbox/Sandbox_GravityController.h"

#include "engine/physics/Physics.h"

namespace game {

REGISTER_COMPONENT(Sandbox_GravityController, Component);

void Sandbox_GravityController::Describe(TypeInfo<Sandbox_GravityController>& type) {
    type.Field("GravityVector", &Sandbox_GravityController::GravityVector)
        .Field("MapWalkMode", &Sandbox_GravityController::MapWalkMode);
}

void Sandbox_GravityController::OnCreate() {
    instance = this;
    Physics::SetGravity(GravityVector);
}

} // namespace game
