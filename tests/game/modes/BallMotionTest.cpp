/*
 * Moves a ball by position or by velocity, one frame at a time, and checks the trail drawn behind
 * it and the arrow that points along its motion.
 */
#include "engine/physics/RigidBody.h"
#include "engine/render/effects/PolyLine.h"
#include "support/GameTest.h"

using namespace engine;
using BallMotion = support::GameTest;

TEST_F(BallMotion, ALineTrailFadesAndIsLostInAJump) {
    const auto ball = Spawn(R"({"PolyLine": {}, "TrailController": {"tr": "."}})");
    const auto& points = ball->Get<PolyLine>()->Points;
    const auto move = [&](float x) {
        ball->GetTransform().SetPosition({x, 0, 0});
        Step();
    };
    // The step of 0.05 leaves no point, and the last entry sits at the ball, so 2 appears twice.
    for (const float x : {1.0f, 1.05f, 2.0f}) move(x);
    EXPECT_EQ(points, (std::vector<Vec3>{{1, 0, 0}, {2, 0, 0}, {2, 0, 0}}));
    RunFor(1.1f);
    EXPECT_EQ(points.size(), 1u);
    // From 4 to 9.5 is 5.5, a jump, and the older points are dropped.
    for (const float x : {3.0f, 4.0f, 9.5f}) move(x);
    EXPECT_EQ(points, (std::vector<Vec3>{{9.5f, 0, 0}}));
    // A step of exactly five is no jump, and too long for a point.
    for (const float x : {10.0f, 15.0f}) move(x);
    EXPECT_EQ(points, (std::vector<Vec3>{{10, 0, 0}, {15, 0, 0}}));
}

TEST_F(BallMotion, APointerFollowsTheMotionOnlyAboveATenth) {
    const auto ball =
        Spawn(R"({"RigidBody": {"UseGravity": false}, "SphereCollider": {}, "children": [{"name": "Arrow"}],
        "RotateToForceDirection": {"tr": "Arrow", "rg": ".", "DefaultRotation": [0, 30, 0]}})");
    // Gravity is off, so the set velocity stays level. At 0.14 the yaw is back at
    // DefaultRotation's 30.
    for (const auto& [speed, yaw] : {std::pair{0.16f, 270}, {0.14f, 30}}) {
        ball->Get<RigidBody>()->SetVelocity({0, 0, speed});
        Step();
        EXPECT_NEAR(ball->Children().at(0)->GetTransform().LocalEuler().y, yaw, 0.1);
    }
}
