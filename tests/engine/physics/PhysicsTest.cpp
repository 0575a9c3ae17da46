/*
 * Runs small scenes through the physics step and checks where bodies end up, what contacts they
 * report and what casts find. Most scenes come from JSON given to Spawn, then advance with Step or
 * RunFor, and are judged by position, velocity or the events that ContactNotes has written down.
 * One default step lasts 0.02 s, which many of the expected numbers rest on. Tests that repeat a
 * scene with other values call Restart first, so that nothing of the last round is left.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/CapsuleMover.h"
#include "support/EngineTest.h"

#include <cmath>

using namespace engine;
using testing::ElementsAre;

namespace {

// The box is 1 high and centred at -0.5, so its top lies at y 0 and resting heights can be read
// off directly.
constexpr auto Floor = R"({"name": "Floor", "position": [0, -0.5, 0], "BoxCollider": {"Size": [200, 1, 200]}})";
// The default capsule is 2 high with a radius of 0.5, so standing on the Floor puts its centre at
// y 1. Without friction it keeps the speed a test gives it.
constexpr auto Walker = R"({"name": "Walker", "position": [0, 1, 0], "CapsuleCollider": {"Friction": 0},
    "RigidBody": {"FreezeRotation": true}})";

// Keeps the events in the order they arrive, so that a test can compare the whole sequence. Stays
// are only counted, because their number depends on how many steps the overlap lasts. Normal holds
// that of the latest collision.
class ContactNotes : public Component, public ContactListener {
public:
    void OnTriggerEnter(Collider& other) override { Heard.push_back("enter " + other.Object().Name()); }
    void OnTriggerStay(Collider&) override { ++Stays; }
    void OnTriggerExit(Collider& other) override { Heard.push_back("exit " + other.Object().Name()); }
    void OnCollisionEnter(const Collision& collision) override {
        Heard.push_back("hit " + collision.Other.Object().Name());
        Normal = collision.Normal;
    }
    void OnCollisionExit(Collider& other) override { Heard.push_back("left " + other.Object().Name()); }

    std::vector<std::string> Heard;
    int Stays = 0;
    Vec3 Normal;
};

// Registering the class lets the JSON scenes add it by its name.
REGISTER_COMPONENT(ContactNotes, Component);

Vec3 PlaceOf(const Ref<SceneObject>& object) {
    return object->GetTransform().Position();
}

std::vector<std::string> NamesOf(const std::vector<Hit>& hits) {
    std::vector<std::string> names;
    for (const Hit& hit : hits) names.push_back(hit.Object().Name());
    return names;
}

} // namespace

TEST_F(Engine, BodyRestsOnAFloorAndFallsOnceItIsGone) {
    const auto floor = Spawn(Floor);
    // The collider sits on a child 0.5 up, so the box reaches from the crate's own origin to 1
    // above it. At rest the crate is therefore at y 0, with its centre of mass at 0.5.
    const auto crate = Spawn(R"({"position": [0, 3, 0], "RigidBody": {},
        "children": [{"position": [0, 0.5, 0], "BoxCollider": {}}]})");
    RunFor(6);
    EXPECT_NEAR(PlaceOf(crate).y, 0, 0.01);
    EXPECT_NEAR(crate->Get<RigidBody>()->CenterOfMass().y, 0.5, 0.01);
    floor->SetActive(false);
    RunFor(1);
    EXPECT_NEAR(crate->Get<RigidBody>()->Velocity().y, -9.81, 0.3);
}

TEST_F(Engine, ForcesActForOneStepAndBadValuesAreIgnored) {
    const auto body =
        Spawn(R"({"SphereCollider": {}, "RigidBody": {"Mass": 2, "UseGravity": false}})")->Get<RigidBody>();
    body->AddForce({1000, 0, 0});
    body->AddImpulse({0, 6, 0});
    body->AddForce(Vec3(NAN));
    body->SetVelocity(Vec3(INFINITY));
    body->Get<SphereCollider>()->SetRadius(NAN);
    Physics::SetGravity(Vec3(NAN));
    Step(5);
    // The force gives 1000 / 2 * 0.02 = 10 along x in one step, and would give 50 if it lasted for
    // all five. The impulse gives 6 / 2 = 3 along y. The NaN and infinite values must leave no
    // trace in either.
    EXPECT_LT(glm::distance(body->Velocity(), Vec3(10, 3, 0)), 0.001);
    EXPECT_FALSE(Physics::RayCast({Vec3(NAN)}, 10));
    // A ray without a direction finds nothing.
    EXPECT_FALSE(Physics::SphereCast({{}, {}}, 1, 10));
}

TEST_F(Engine, FastCapsuleGlidesOverSeamsAndStopsAtAThinWall) {
    for (const std::string collider : {"BoxCollider", "MeshCollider"}) {
        SCOPED_TRACE(collider);
        Restart();
        const std::string piece = R"("ModelRenderer": {"Model": {"Parts": [{"box": 1}]}}, ")" + collider + R"(": {})";
        // Forty pieces of 1.7 lie end to end, so the capsule crosses a seam every 1.7 units. An
        // edge caught at a seam would show as a jolt in the velocity.
        Spawn(R"({"children": [{"position": [0.3, -0.5, 0], "scale": [4, 1, 1.7],
            "repeat": {"count": 40, "step": [0, 0, 1.7]}, )" +
              piece + R"(},
            {"position": [0, 0, 60], "scale": [4, 8, 0.02], )" +
              piece + "}]}");
        const auto walker = Spawn(Walker);
        const auto body = walker->Get<RigidBody>();
        RunFor(0.5f);
        body->SetVelocity({0, 0, 30});
        // At 30 a second each step covers 0.6, so 90 steps reach about z 54, some thirty seams on
        // and still short of the wall.
        for (int step = 0; step < 90; ++step) {
            Step();
            ASSERT_LT(glm::distance(body->Velocity(), Vec3(0, 0, 30)), 0.05) << "at z " << PlaceOf(walker).z;
        }
        RunFor(1);
        // The wall's near face is at 60 - 0.01 = 59.99, and the capsule's radius of 0.5 stops its
        // centre at 59.49. One step of 0.6 is thirty times the wall's thickness, so checking only
        // the place after each step could miss it.
        EXPECT_NEAR(PlaceOf(walker).z, 59.49, 0.1);
        EXPECT_NEAR(PlaceOf(walker).y, 1, 0.02);
    }
}

TEST_F(Engine, CapsuleRidesUpARampAndSettlesWhenShortened) {
    Spawn(Floor);
    // The tilt lifts the far end, and the ramp comes out of the floor near z 5, ahead of the
    // walker.
    Spawn(R"({"position": [0, 0, 5], "rotation": [-15, 0, 0], "BoxCollider": {"Size": [4, 0.1, 40]}})");
    const auto walker = Spawn(Walker);
    walker->Get<CapsuleCollider>()->SetHeight(1.4f);
    RunFor(1);
    // Half the new height of 1.4: the shortened capsule has to sink from 1 until it touches the
    // floor again.
    EXPECT_NEAR(PlaceOf(walker).y, 0.7, 0.01);
    walker->Get<RigidBody>()->SetVelocity({0, 0, 10});
    EXPECT_TRUE(RunUntil([&] { return PlaceOf(walker).y > 3; }, 3));
}

TEST_F(Engine, ABoxIsNotTroddenThroughMeshGroundAndComesToRest) {
    for (const float thickness : {0.05f, 0.2f, 0.5f, 1.0f}) {
        SCOPED_TRACE(thickness);
        Restart();
        Spawn(R"({"MeshCollider": {"Model": {"Parts": [{"terrain": 20, "bumps": 0}]}}})");
        const auto board = Spawn(R"({"position": [0, 0.6, 0], "BoxCollider": {}, "RigidBody": {"Mass": 0.7}})");
        board->GetTransform().SetLocalScale({1.8f, thickness, 1.8f});
        const auto walker = Spawn(Walker);
        walker->Get<RigidBody>()->Mass = 70;
        // The walker has a hundred times the board's mass and drops on it at the middle, off the
        // middle and near the edge, which is 0.9 out. None of this may press the board into the
        // mesh.
        for (const float offset : {0.0f, 0.3f, 0.7f}) {
            walker->GetTransform().SetPosition(PlaceOf(board) + Vec3(offset, 4, 0));
            RunFor(2);
        }
        // With the walker gone, the board has to come back to lying flat on the ground, its centre
        // half its thickness up.
        walker->Destroy();
        RunFor(5);
        EXPECT_NEAR(PlaceOf(board).y, thickness / 2, 0.005);
    }
}

TEST_F(Engine, SmallFastBallBouncesOffAThinWall) {
    Spawn(R"({"position": [0, 0, 5], "BoxCollider": {"Size": [4, 4, 0.05]}})");
    const auto ball = Spawn(R"({"SphereCollider": {"Radius": 0.1, "Bounce": 0.5},
        "RigidBody": {"UseGravity": false, "Velocity": [0, 0, 30]}})");
    RunFor(0.5f);
    // Half of 30, turned back. In one step the ball covers 0.6, which is twelve times the wall's
    // thickness, so the hit has to be found along the way.
    EXPECT_NEAR(ball->Get<RigidBody>()->Velocity().z, -15, 1);
}

TEST_F(Engine, TurningABodyEachFrameKeepsItsMotionSmoothAndMovingItTeleports) {
    const auto walker = Spawn(Walker);
    walker->Get<RigidBody>()->UseGravity = false;
    walker->Get<RigidBody>()->SetVelocity({0, 0, 13});
    Step(3);
    for (int frame = 1; frame <= 60; ++frame) {
        const float before = PlaceOf(walker).z;
        walker->GetTransform().SetEuler({0, frame, 0});
        Step(1, 1.0f / 130);
        // 13 / 130 = 0.1 for each frame. Frames are shorter than the 0.02 s step, so some pass
        // without a step, and the place must still advance evenly although the rotation is set
        // each time.
        ASSERT_NEAR(PlaceOf(walker).z - before, 0.1, 0.002);
        ASSERT_NEAR(walker->GetTransform().Euler().y, frame, 0.01);
    }
    walker->GetTransform().SetPosition({50, 0, 0});
    Step(1, 1.0f / 130);
    // Setting the position has to jump at once instead of gliding there from the old place; one
    // frame of motion adds only 0.1.
    EXPECT_LT(glm::distance(PlaceOf(walker), Vec3(50, 0, 0)), 0.3);
}

TEST_F(Engine, ContactsReachTheColliderAndItsBody) {
    Spawn(Floor);
    const auto zone = Spawn(R"({"name": "Zone", "position": [0, 3, 0], "BoxCollider": {"IsTrigger": true},
        "ContactNotes": {}})");
    // The Post reaches from x 0.4 to 1, so it overlaps the Zone, yet the Zone must hear only of
    // the ball. The ball, with a radius of 0.3, passes 0.1 beside the Post.
    Spawn(R"({"name": "Post", "position": [0.7, 3, 0], "BoxCollider": {"Size": 0.6}})");
    const auto ball = Spawn(R"({"position": [0, 5, 0], "RigidBody": {}, "ContactNotes": {},
        "children": [{"name": "Skin", "SphereCollider": {"Radius": 0.3}}]})");
    RunFor(5);
    // Taking the ball away from the floor ends the contact, which brings the last event.
    ball->GetTransform().SetPosition({9, 9, 9});
    Step(2);
    const auto notes = ball->Get<ContactNotes>();
    EXPECT_THAT(notes->Heard, ElementsAre("enter Zone", "exit Zone", "hit Floor", "left Floor"));
    EXPECT_GT(notes->Stays, 5);
    EXPECT_NEAR(notes->Normal.y, 1, 0.001);
    // The other side is named by its collider's object, Skin, and not by the parent that carries
    // the body.
    EXPECT_THAT(zone->Get<ContactNotes>()->Heard, ElementsAre("enter Skin", "exit Skin"));
}

TEST_F(Engine, IgnoredLayersPassThroughEachOtherButAreSeenByCasts) {
    AddContent("physics/test.json", R"({"World": {"Ignore": [{"Layers": [3], "With": [0]}, {"Layers": [20]}]}})");
    // The ignore rules are read on a restart, so the content has to be added before it.
    Restart();
    Spawn(Floor);
    const auto ball = Spawn(R"({"position": [0, 1, 0], "SphereCollider": {}, "RigidBody": {},
        "children": [{"name": "HitBox", "layer": 20, "BoxCollider": {"Size": 3}}]})");
    RunFor(1);
    // The HitBox reaches 1.5 down from the ball's centre. If layer 20 met the floor, the ball
    // would rest at 1.5 instead of 0.5.
    EXPECT_NEAR(PlaceOf(ball).y, 0.5, 0.01);
    // At y 1.5 the ray passes above the ball, whose top is at 1, but goes through the HitBox,
    // which reaches up to 2.
    EXPECT_THAT(NamesOf(Physics::RayCastAll({{0, 1.5, -9}}, 20)), ElementsAre("HitBox"));
    ball->SetLayer(3);
    RunFor(1);
    EXPECT_LT(PlaceOf(ball).y, -2);
    // Below the floor by now, the ball goes up about 40 in five steps and has to pass through the
    // floor from underneath as well.
    ball->Get<RigidBody>()->SetVelocity({0, 400, 0});
    Step(5);
    EXPECT_GT(PlaceOf(ball).y, 20);
}

TEST_F(Engine, KinematicBodyPushesWithItsSpeed) {
    const auto bat = Spawn(R"({"BoxCollider": {}, "RigidBody": {"IsKinematic": true}})");
    const auto ball = Spawn(R"({"position": [2, 0, 0], "SphereCollider": {}, "RigidBody": {"UseGravity": false}})");
    for (int step = 0; step < 30; ++step) {
        bat->GetTransform().SetPosition({0.1f * step, 0, 0});
        Step();
    }
    // The bat moves 0.1 in each step of 0.02 s, which is a speed of 5, though only its position is
    // ever set. It meets the ball at x 1.
    EXPECT_NEAR(ball->Get<RigidBody>()->Velocity().x, 5, 0.2);
}

TEST_F(Engine, CastsSeeCollidersAsTheyStandNow) {
    Spawn(R"({"name": "Self", "CapsuleCollider": {}})");
    Spawn(R"({"name": "Mist", "position": [0, 0, 3], "SphereCollider": {"IsTrigger": true}})");
    const auto wall = Spawn(R"({"name": "Wall", "layer": 4, "position": [0, 0, 6], "BoxCollider": {}})");
    const Ray ahead{{}, {0, 0, 2}};
    EXPECT_THAT(NamesOf(Physics::RayCastAll(ahead, INFINITY)), ElementsAre("Mist", "Wall"));
    // Both casts start inside Self: the ray leaves it out, while the list of the sphere cast has
    // it first.
    EXPECT_THAT(NamesOf(Physics::SphereCastAll(ahead, 0.2f, 9)), ElementsAre("Self", "Mist", "Wall"));
    // The capsule runs from x 3 to x 0.6, and its radius takes it on to 0.3, past the wall's edge
    // at 0.5.
    EXPECT_THAT(NamesOf(Physics::CapsuleCastAll({{3, 0, 0}}, {0.6, 0, 0}, 0.3f, 9, LayerMask::Only(4))),
                ElementsAre("Wall"));
    EXPECT_FALSE(Physics::RayCast(ahead, 5, LayerMask::Only(4)));
    // The wall's face at 5.5 less the radius of 0.25. The direction has length 2, yet the distance
    // is in world units.
    EXPECT_NEAR(Physics::SphereCast(ahead, 0.25f, 9, {{}, Triggers::Ignore}).value().Distance, 5.25, 0.01);
    // Mist ends at z 3.5 and the Wall begins at 5.5, each 1 away from 4.5: a radius of 1.1 touches
    // both and 0.9 neither.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 4.5}, 1.1f).size(), 2u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 4.5}, 0.9f).size(), 0u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 6}, 0.1f).size(), 1u);

    // No Step follows these changes, so the casts must take them in by themselves. Scaled by 4,
    // the wall's near face is at 10 - 2 = 8.
    wall->GetTransform().SetPosition({0, 0, 10});
    wall->GetTransform().SetLocalScale(Vec3(4));
    const Hit hit = Physics::RayCast(ahead, 20, LayerMask::Only(4)).value();
    EXPECT_LT(glm::distance(hit.Point, Vec3(0, 0, 8)), 0.001);
    EXPECT_LT(glm::distance(hit.Normal, Vec3(0, 0, -1)), 0.001);
    wall->Get<Collider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::RayCast(ahead, 20, LayerMask::Only(4)));
}

TEST_F(Engine, CapsuleMoverLandsAndSlidesAlongAWall) {
    Spawn(Floor);
    Spawn(R"({"position": [0, 0, 3], "BoxCollider": {"Size": [50, 9, 1]}})");
    const auto mover = Spawn(R"({"position": [0, 3, 0], "CapsuleMover": {}})")->Get<CapsuleMover>();
    mover->Move({0, -1, 0});
    EXPECT_FALSE(mover->IsGrounded());
    for (int i = 0; i < 20; ++i) mover->Move({0.25, -0.2, 0.25});
    EXPECT_TRUE(mover->IsGrounded());
    // The moves add up to 5 along x and z and 4 down. The floor holds the centre at 1, and the
    // wall's face at 2.5 less the radius holds z at 2, while x goes its full way.
    EXPECT_LT(glm::distance(mover->GetTransform().Position(), Vec3(5, 1, 2)), 0.05);
}

TEST_F(Engine, BodiesSurviveBeingChangedAndDestroyedWhileTheyTouch) {
    Spawn(Floor);
    Spawn(R"({"BoxCollider": {"Size": 5, "IsTrigger": true}, "ContactNotes": {}})");
    // A fixed seed makes a failing round come up again on the next run.
    Random::Seed(1);
    std::vector<Ref<SceneObject>> things(12);
    for (int round = 0; round < 1500; ++round) {
        Ref<SceneObject>& thing = things[Random::Index(things.size())];
        if (!thing)
            thing = Spawn(R"({"position": [0, 2, 0], "RigidBody": {}, "CapsuleCollider": {}, "ContactNotes": {},
                "children": [{"position": 0.5, "MeshCollider": {"Model": {"Parts": [{"cone": [0.4, 1]}]}}}]})");
        const auto collider = thing->Get<Collider>();
        switch (Random::Int(0, 6)) {
        case 0: thing->Destroy(); break;
        case 1: thing->Get<RigidBody>()->IsKinematic ^= true; break;
        case 2: collider->SetEnabled(!collider->IsEnabled()); break;
        case 3: thing->Child(0).SetActive(!thing->Child(0).IsActiveSelf()); break;
        // The scales include a mirrored -1 and a flat 0.
        case 4: thing->GetTransform().SetLocalScale(Vec3(static_cast<float>(Random::Int(-1, 3)))); break;
        default: Physics::SphereCastAll({{0, 9, 0}, -Axis::Up}, 1, 20);
        }
        Step();
        if (thing) {
            // A NaN velocity fails here too, because a comparison with NaN is false.
            ASSERT_LT(glm::length(thing->Get<RigidBody>()->Velocity()), 100) << "round " << round;
        }
    }
}
