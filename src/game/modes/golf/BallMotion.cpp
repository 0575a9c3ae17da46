/*
 * Shows motion in three independent ways: travel between frames becomes roll, a short history of
 * positions becomes a line, and a body's velocity becomes a heading. Each component keeps its own
 * memory of earlier frames and shares none of it.
 */
#include "game/modes/golf/BallMotion.h"

#include "engine/physics/RigidBody.h"
#include "engine/render/effects/PolyLine.h"

#include <utility>

namespace game {

REGISTER_COMPONENT(RollingBall, Component);
REGISTER_COMPONENT(TrailController, Component);
REGISTER_COMPONENT(RotateToForceDirection, Component);

namespace {
/// A longer step is a teleport.
constexpr float LongestStep = 5;
const Vec3 QuarterTurn{0, 90, 0};
} // namespace

void RollingBall::Describe(TypeInfo<RollingBall>& type) {
    type.Field("Radius", &RollingBall::Radius);
}

void RollingBall::OnLateUpdate() {
    Transform& ball = GetTransform();
    const Vec3 step = ball.Position() - std::exchange(lastPosition, ball.Position());
    // The axle lies level, at right angles to the step, and its length is the level distance, so a
    // change of height causes no roll. With a radius of 0.5, a level step of 0.1 turns the ball
    // 0.2 radians, about 11.5 degrees.
    const Vec3 axle = glm::cross(Axis::Up, step);
    if (Normalized(axle) == Vec3()) return;
    ball.SetLocalRotation(glm::normalize(AroundAxis(axle, Degrees(glm::length(axle) / Radius)) * ball.LocalRotation()));
}

void TrailController::Describe(TypeInfo<TrailController>& type) {
    type.Field("tr", &TrailController::tr)
        .Field("MaxDistance", &TrailController::MaxDistance)
        .Field("LifeTime", &TrailController::LifeTime);
}

void TrailController::OnStart() {
    Trail = Get<PolyLine>();
}

void TrailController::OnUpdate() {
    const Vec3 position = tr->Position();
    // A step of exactly the longest neither extends the line nor clears it.
    if (const float distance = glm::distance(beforePosition, position); distance > LongestStep) {
        beforePosition = position;
        PositionList.clear();
    } else if (distance < LongestStep && distance > MaxDistance) {
        // Shorter steps leave beforePosition alone, so they add up: at 0.04 a frame in one
        // direction, the third passes a MaxDistance of 0.1.
        beforePosition = position;
        PositionList.push_back({position, Time::Now()});
    }
    // At most one point leaves per update, so several that expire together go over successive
    // updates.
    if (!PositionList.empty() && Time::Now() - PositionList.front().Time > LifeTime) PositionList.pop_front();

    Trail->Points.clear();
    for (const TrailVertex& vertex : PositionList) Trail->Points.push_back(vertex.position);
    Trail->Points.push_back(position);
}

void RotateToForceDirection::Describe(TypeInfo<RotateToForceDirection>& type) {
    type.Field("tr", &RotateToForceDirection::tr)
        .Field("rg", &RotateToForceDirection::rg)
        .Field("DefaultRotation", &RotateToForceDirection::DefaultRotation);
}

void RotateToForceDirection::OnLateUpdate() {
    // Speed is rounded to tenths: 0.14 becomes 1 and counts as rest, 0.16 becomes 2 and counts as
    // motion.
    const int tenths = RoundToInt(glm::length(rg->Velocity()) * 10);
    const bool resting = tenths <= 1;
    if (!resting)
        tr->SetLocalEuler(ToEuler(Facing(rg->Velocity())) - QuarterTurn);
    else if (!RotationOnDefault)
        tr->SetLocalEuler(DefaultRotation);
    RotationOnDefault = resting;
}

} // namespace game
