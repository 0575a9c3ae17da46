/*
 * Casts two rays in each update, one ahead from the view's centre and one through a clicked or
 * tapped point, and stores each hit before raising its callbacks. The centre callbacks run before
 * the second ray, so a listener that reads HitMousePosition there still gets the last update's
 * hit.
 */
#include "game/character/PhysicsCaster.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/character/Mobile.h"

namespace game {

REGISTER_COMPONENT(PhysicsCaster, Component);

void PhysicsCaster::Describe(TypeInfo<PhysicsCaster>& type) {
    type.Field("CameraCenter", &PhysicsCaster::CameraCenter)
        .Field("GameCamera", &PhysicsCaster::GameCamera)
        .Field("mobile", &PhysicsCaster::mobile)
        .Field("Mask", &PhysicsCaster::Mask)
        .Field("CastDistance", &PhysicsCaster::CastDistance)
        .Field("CastClickDistance", &PhysicsCaster::CastClickDistance)
        .State("HitedCenter", &PhysicsCaster::HitedCenter);
}

void PhysicsCaster::OnStart() {
    // Read once: a later change of mobile's enabled state is not followed here.
    SetEnabled(mobile->IsEnabled());
}

void PhysicsCaster::OnUpdate() {
    const bool click = Input::WasPressed(KeyCode::Mouse0) || mobile->GetKeyDown(KeyCode::E);
    hitCenter =
        Physics::RayCast({CameraCenter->Position(), CameraCenter->Forward()}, CastDistance, Mask).value_or(Hit());
    if (HitedCenter()) InvokeOnCameraCenterHited(hitCenter, hitCenter.Collider->GetTransform());
    if (HitedCenter() && click) InvokeOnCameraClickHited(hitCenter, hitCenter.Collider->GetTransform());

    // A tap is a click too.
    std::optional<Vec2> point = click ? std::optional(Input::PointerPosition()) : std::nullopt;
    // A key or mouse click has already filled the point, so touches count only without one, and
    // the first suitable touch wins.
    for (const InputEvent& event : Input::Events())
        if (!point && event.What == InputEvent::Kind::TouchBegin && !event.HiddenFromWidgets) point = event.Position;
    // Without a click or tap the hit is emptied, so HitedMouse does not stay true after the update
    // of the click.
    hitMousePosition =
        point ? Physics::RayCast(GameCamera->ScreenRay(*point), CastClickDistance, Mask).value_or(Hit()) : Hit();
    if (HitedMouse()) InvokeOnMouseCameraClickHited(hitMousePosition, hitMousePosition.Collider->GetTransform());
}

} // namespace game
