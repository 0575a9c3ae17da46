/*
 * Measures ControllerV2, V3 and V4 by holding keys and comparing the distance covered or the
 * height gained. Each test calls Stand first, since it fills in the floor and walker that the
 * other helpers use. A key stays held until Hold posts its release, so later measurements in a
 * test build on earlier keys.
 */
#include "engine/ui/Ui.h"
#include "game/character/alternative/ControllerV2.h"
#include "game/character/alternative/ControllerV4.h"
#include "support/GameTest.h"

using namespace game;

namespace {

class AlternativeControllers : public support::GameTest {
protected:
    /// Stands an object with those components on a floor.
    void Stand(const std::string& components) {
        // The box is 1 high around y -0.5, which puts the floor's top at 0.
        floor = Spawn(R"({"position": [0, -0.5, 0], "BoxCollider": {"Size": [400, 1, 400], "Friction": 0}})");
        // The text is spliced in as further members of the object, so it must be neither empty nor
        // end in a comma.
        walker = Spawn(R"({"position": [0, 1.1, 0], )" + components + "}");
        RunFor(1);
    }
    static void Hold(KeyCode key, bool down = true) {
        Input::Post({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, key});
    }
    Vec3 Position() const { return walker->GetTransform().Position(); }
    /// The way made forward in a second, once under way.
    float Pace() {
        RunFor(2);
        // Compares z alone, so the result is signed and leaves sideways drift out. Fifty steps of
        // 0.02 s make the second.
        const float from = Position().z;
        Step(50);
        return Position().z - from;
    }
    float JumpHeight() {
        const float start = Position().y;
        Hold(KeyCode::Space);
        Step(2);
        Hold(KeyCode::Space, false);
        float highest = start;
        // The exchange yields the highest point before this frame while storing the new one. For
        // heights 1.2, 1.3 and 1.25 it stops at the third, as 1.3 is above 1.25, and keeps 1.3.
        RunUntil([&] { return std::exchange(highest, std::max(highest, Position().y)) > Position().y; });
        return highest - start;
    }

    Ref<SceneObject> floor, walker;
};

TEST_F(AlternativeControllers, TheCapsuleWalksStopsAndJumps) {
    Stand(R"("CapsuleMover": {}, "ControllerV2": {"Character": "."})");
    Hold(KeyCode::W);
    EXPECT_NEAR(Pace(), 7, 0.1);
    Hold(KeyCode::W, false);
    EXPECT_NEAR(Pace(), 0, 0.01);
    EXPECT_NEAR(JumpHeight(), 1.6, 0.15);
    EXPECT_NEAR(walker->Get<ControllerV2>()->playerTopVelocity, 8, 0.1);
}

TEST_F(AlternativeControllers, TheWalkerReachesItsSpeedAndJumpHeight) {
    Stand(R"("CapsuleCollider": {}, "RigidBody": {"Mass": 70}, "ControllerV3": {"rigidbody": "."})");
    Hold(KeyCode::W);
    EXPECT_NEAR(Pace(), 10, 0.1);
    // W is still held, so this jump is made on the run.
    EXPECT_NEAR(JumpHeight(), 2, 0.2);
}

TEST_F(AlternativeControllers, ThePushedBodyRunsJumpsAndKnowsARamp) {
    Stand(R"("CapsuleCollider": {}, "RigidBody": {"Mass": 10, "FreezeRotation": true}, "Text": {}, "ControllerV4": {
        "CameraTransform": ".", "SpeedLabel": ".", "movementSettings": {"rg": ".", "JumpForce": 5, "SurfSpeed": 3},
        "advancedSettings": {"shellOffset": 0.1, "groundCheckDistance": 0.08, "airControl": true}})");
    const auto controller = walker->Get<ControllerV4>();
    EXPECT_EQ(walker->Get<Text>()->GetText(), "Speed: 0ups");
    // A take-off speed of 5 under a gravity of 9.81 rises 25 / 19.62 = 1.27.
    EXPECT_NEAR(JumpHeight(), 1.27, 0.15);
    Hold(KeyCode::W);
    const float walking = Pace();
    EXPECT_GT(walking, 5);
    Hold(KeyCode::LeftShift);
    EXPECT_NEAR(Pace(), 2 * walking, 0.2);

    // Only the tag changes under the standing body. Shift is still held, so the target speed is
    // SurfSpeed 3 doubled, which is 6.
    floor->SetTag("Surf");
    Step(2);
    EXPECT_TRUE(controller->surfActive);
    EXPECT_FALSE(controller->m_IsGrounded);
    EXPECT_EQ(controller->movementSettings.CurrentTargetSpeed, 6);
    EXPECT_FLOAT_EQ(MovementSettings::SlopeCurveModifier(45), 0.5f);
}

} // namespace
