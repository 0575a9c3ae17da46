/*
 * Turns a walk command into a change of playerVelocity, which carries over from step to step. The
 * ground and air steps bring the command into world space and pass it to Accelerate; the air step
 * may then bend the path with AirControl. Friction is separate, so the caller decides when to
 * brake. Rates are multiplied by Time::Delta here, so callers pass them per second.
 */
#include "game/character/StrafeMover.h"

#include <cmath>
#include <utility>

namespace game {

REGISTER_COMPONENT(StrafeMover, Component);

namespace {
constexpr float AirControlGain = 32;
constexpr float Negligible = 0.001f;
} // namespace

void StrafeMover::Describe(TypeInfo<StrafeMover>& type) {
    type.Field("friction", &StrafeMover::friction)
        .Field("airAcceleration", &StrafeMover::airAcceleration)
        .Field("airDecceleration", &StrafeMover::airDecceleration)
        .Field("airControl", &StrafeMover::airControl)
        .Field("sideStrafeAcceleration", &StrafeMover::sideStrafeAcceleration)
        .Field("sideStrafeSpeed", &StrafeMover::sideStrafeSpeed)
        .Field("jumpSpeed", &StrafeMover::jumpSpeed)
        .Field("moveScale", &StrafeMover::moveScale);
}

float StrafeMover::CmdScale(float moveSpeed) const {
    // Only whole steps of the walk axis count, so a command.y of 0.9 gives 0; this also keeps an
    // empty command from dividing by zero. With moveSpeed 7 and moveScale 1, (0, 1) gives 7 and
    // (1, 1) gives 7 / 1.41, about 4.95.
    const float most = std::trunc(std::abs(command.y));
    return most < 1 ? 0 : moveSpeed * most / (moveScale * glm::length(command));
}

Vec3 StrafeMover::CommandAlong(const Transform& frame) const {
    return frame.DirectionToWorld({command.x, 0, command.y});
}

void StrafeMover::Accelerate(Vec3 direction, float wishSpeed, float acceleration) {
    // Only the speed along the direction is compared, so velocity across it does not use up the
    // allowance, and total speed can grow past wishSpeed. At 5 of a wished 7, acceleration 14 and
    // a 0.02 s frame add 1.96 of the missing 2.
    const float missing = wishSpeed - glm::dot(playerVelocity, direction);
    if (missing <= 0) return;
    playerVelocity += Vec3(direction.x, 0, direction.z) * std::min(missing, Time::Delta() * acceleration * wishSpeed);
}

void StrafeMover::ApplyFriction(float floor) {
    const float speed = std::hypot(playerVelocity.x, playerVelocity.z);
    if (speed == 0) return;
    // The floor makes slow movement end instead of fading forever: at speed 5, floor 10, friction
    // 6 and 0.02 s, the drop is 1.2 and 3.8 remains.
    const float drop = std::max(speed, floor) * friction * Time::Delta();
    const float kept = std::max(speed - drop, 0.0f) / speed;
    playerVelocity *= Vec3(kept, 1, kept);
}

bool StrafeMover::GroundStep(float moveSpeed, float acceleration) {
    const Vec3 wish = Normalized(CommandAlong(GetTransform()));
    Accelerate(wish, glm::length(wish) * moveSpeed, acceleration);
    playerVelocity.y = wishJump ? jumpSpeed : 0;
    return std::exchange(wishJump, false);
}

void StrafeMover::AirStep(float fullSpeed) {
    const Vec3 wanted = CommandAlong(GetTransform());
    const Vec3 wish = Normalized(wanted);
    const float wishSpeed = glm::length(wanted) * fullSpeed;
    if (command.y == 0 && command.x != 0)
        Accelerate(wish, std::min(wishSpeed, sideStrafeSpeed), sideStrafeAcceleration);
    else
        Accelerate(wish, wishSpeed, glm::dot(playerVelocity, wish) < 0 ? airDecceleration : airAcceleration);
    if (airControl > 0) AirControl(wish, wishSpeed);
}

void StrafeMover::AirControl(Vec3 wishDirection, float wishSpeed) {
    if (std::abs(command.y) < Negligible || std::abs(wishSpeed) < Negligible) return;
    const Vec3 level(playerVelocity.x, 0, playerVelocity.z);
    const float agreement = glm::dot(Normalized(level), wishDirection);
    if (agreement <= 0) return;
    // The pull is added to the unscaled velocity, so a fast mover turns less; restoring the old
    // length afterwards makes this steering only, with no gain or loss of level speed.
    const float pull = AirControlGain * airControl * agreement * agreement * Time::Delta();
    const Vec3 turned = Normalized(level + wishDirection * pull) * glm::length(level);
    playerVelocity = {turned.x, playerVelocity.y, turned.z};
}

} // namespace game
