/*
 * Plants a bomb on the surface the player looks at, with a fuse time chosen beforehand. The use
 * check and the planting cast the same short ray from the first-person camera. The chosen time
 * lives in a separate handler, which the display reads on each update and the planting copies into
 * the bomb.
 */
#include "game/weapons/tools/WeaponBomb.h"

#include "engine/ui/Text.h"
#include "game/character/Mobile.h"
#include "game/character/PlayerDNA.h"
#include "game/character/PlayerHealth.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/Virtual.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/tools/BombController.h"

namespace game {

namespace {

// Longest distance from the camera at which a surface counts.
constexpr float Reach = 3;

} // namespace

REGISTER_COMPONENT(WeaponBombTimeHandler, Component);
REGISTER_COMPONENT(DrawSelectBombTime, Component);
REGISTER_COMPONENT(WeaponBomb, ExpendableTool);

void WeaponBombTimeHandler::Describe(TypeInfo<WeaponBombTimeHandler>& type) {
    type.Field("TimeJump", &WeaponBombTimeHandler::TimeJump)
        .Field("MinTime", &WeaponBombTimeHandler::MinTime)
        .Field("MaxTime", &WeaponBombTimeHandler::MaxTime)
        .Field("CurrentTime", &WeaponBombTimeHandler::CurrentTime)
        .Action("DoDirectionJump", &WeaponBombTimeHandler::DoDirectionJump);
}

void DrawSelectBombTime::Describe(TypeInfo<DrawSelectBombTime>& type) {
    type.Field("Timer", &DrawSelectBombTime::Timer).Field("timeHandler", &DrawSelectBombTime::timeHandler);
}

void DrawSelectBombTime::OnUpdate() {
    Timer->SetText(MonoExtensions::getTime(static_cast<float>(timeHandler->CurrentTime)));
}

void WeaponBomb::Describe(TypeInfo<WeaponBomb>& type) {
    type.Field("ReadyBomb", &WeaponBomb::ReadyBomb).Field("Mask", &WeaponBomb::Mask);
}

std::optional<Hit> WeaponBomb::SurfaceInReach() const {
    const Transform& cam = mobile->FirstCam->GetTransform();
    return Physics::RayCast({cam.Position(), cam.Forward()}, Reach, Mask);
}

bool WeaponBomb::CanUse() {
    const std::optional<Hit> hit = SurfaceInReach();
    // A surface that belongs to an object with health is refused, so a bomb cannot be stuck on a
    // player.
    return hit && !hit->Object().Get<PlayerHealth>();
}

void WeaponBomb::SpawnGrenade() {
    // The ray is cast again because the point and normal are needed here; a miss plants nothing
    // and costs no bomb.
    const std::optional<Hit> hit = SurfaceInReach();
    if (!hit) return;
    // The quarter turn is applied within the frame that already faces along the normal; swapping
    // the two factors would give another orientation.
    const Ref<SceneObject> bomb =
        Virtual::Instantiate(ReadyBomb, hit->Point, Facing(hit->Normal) * FromEuler({90, 0, 0}));
    if (const Ref<PlayerDNA> trace = bomb->Get<PlayerDNA>()) trace->UpdateDNA_ToMe();
    const int seconds = Weapon->UniversalHandler->Get<WeaponBombTimeHandler>()->CurrentTime;
    // The bomb's OnStart sends Timer to the other clients, so the chosen time has to be in place
    // before that runs.
    bomb->Get<BombController>()->Timer = static_cast<float>(seconds);
    SetAmmoAll(AmmoAll() - 1);
}

} // namespace game
