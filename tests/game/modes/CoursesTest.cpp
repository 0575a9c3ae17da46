/*
 * Plays whole courses against a local server, steering only through posted key and mouse events.
 * Play connects, creates the room and waits until the player stands in a running round; the
 * steering helpers then work frame by frame from the player's position, and Finish strings them
 * along the route to the goal. A few tests place the player directly to reach one situation
 * quickly. A sudden change of position is remembered in a flag that ends the steering, so a fall
 * back to a checkpoint cannot pass for progress.
 */
#include "app/DesktopControls.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/character/Controller.h"
#include "game/framework/Virtual.h"
#include "game/framework/resources/ObjectInPool.h"
#include "game/match/Gamemode_Main.h"
#include "game/modes/golf/BallCosmetics.h"
#include "network/Network.h"
#include "server/LocalServer.h"
#include "support/GameTest.h"
#include "support/PollUntil.h"

using namespace game;

namespace {

using Kind = InputEvent::Kind;

// Drops the height, so distances to a platform are measured along the ground even in mid-jump.
Vec3 Level(Vec3 vector) {
    return ProjectOnPlane(vector, Axis::Up);
}

/// One player in a real match, on a clock stepped by hand, who has nothing but keys and the mouse.
class Course : public support::GameTest {
protected:
    // Has to come first in each test, since mover and mode are null before it. A failed ASSERT
    // only returns from this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as
    // well.
    void Play(GamemodeType type, const std::string& map) {
        Spawn(R"({"OnJoined": {}})");
        VelmoraNetwork::ConnectToLB("127.0.0.1", server.Ports().LoadBalancer, "velmora");
        // The comma steps a frame first and then returns the check, so the connection advances
        // while it is polled.
        ASSERT_TRUE(support::PollUntil([&] { return Step(), VelmoraNetwork::IsConnectedToLBandReady(); }));
        const int modeID = ObjectInPool::GamemodesDB().FindGamemodeID(type);
        const int mapID = Virtual::Gamemodes().at(modeID)->FindMapID(map);
        Virtual::v->CreateServer("Course", 4, modeID, mapID, map, "", "", true, {}, "");
        controls.emplace(GetWorld(), false);
        ASSERT_TRUE(support::PollUntil([&] { return Step(5), bool(Virtual::v->SpawnedPlayer); }));
        mover = Virtual::v->SpawnedPlayer->Get<Controller>();
        mode = Virtual::v->GameModeBase();
        mode->OnWinTeamShowed.Add(&listener, [&](std::uint64_t) { ++announcements; });
        // Steering needs ground under the player and a round under way, so the tests begin only
        // once both hold.
        ASSERT_TRUE(RunUntil([&] { return mover->grounded && mode->RoundInProgress; }));
    }

    /// The course's platforms and ramps, in the order of the route.
    static std::vector<Ref<Transform>> Route() {
        std::vector<Ref<Transform>> route;
        for (const auto& collider : Scenes::FindAll<MeshCollider>())
            if (const std::string& name = collider->Object().Name(); name == "Pad" || name == "Ramp")
                route.push_back(collider->GetTransform());
        return route;
    }

    // Posts an event only when the state changes, so callers can state the wanted key on each
    // frame without sending repeated presses.
    void Hold(KeyCode key, bool down = true) {
        if (Input::IsHeld(key) != down) Input::Post({down ? Kind::KeyDown : Kind::KeyUp, key});
    }
    void Tap(KeyCode key) {
        // Down and up get two frames each; posted together, the press could be over before a frame
        // had seen it.
        for (const bool down : {true, false}) {
            Hold(key, down);
            Step(2);
        }
    }
    Vec3 Position() const { return mover->GetTransform().Position(); }
    float DistanceTo(Vec3 point) const { return glm::length(Level(point - Position())); }
    void MoveTo(Vec3 point) { mover->GetTransform().SetPosition(point); }

    /// One frame, with the mouse moved part of the way towards a point.
    void StepTowards(Vec3 point) {
        const float turn = AngleDifference(mover->GetTransform().Euler().y, ToEuler(Facing(point - Position())).y);
        // Turns by a fifth of the remaining angle, so 30 degrees off becomes a turn of 6, and
        // converts degrees into the pixels the controls expect. The view closes in on the target
        // without swinging past it.
        Input::Post({.What = Kind::PointerMove, .Delta = {turn * 0.2f / app::DesktopControls::DegreesPerPixel, 0}});
        const Vec3 before = Position();
        Step();
        // More than 3 units in one frame is taken for a teleport, not for movement. The flag is
        // only ever added to, so a later normal frame does not clear it.
        teleported |= glm::distance(before, Position()) > 3;
    }
    /// Repeats `frame` until it says that it is done; false after a teleport, or when that takes too long.
    bool Until(const std::function<bool()>& frame) {
        // The limit of 1000 frames turns a player who is stuck into a failure instead of an
        // endless loop.
        for (int count = 0; count < 1000 && !teleported; ++count)
            if (frame()) return true;
        return false;
    }

    /// Runs, jumps at the edge, and lets go above the platform.
    bool HopTo(const Transform& pad) {
        return Until([&] {
            const Vec3 ahead = Position() + mover->GetTransform().Forward() * 0.7f;
            // Looks 1.3 down from a point 0.7 ahead; no ground there means the edge is near.
            // Triggers are ignored, as they would otherwise count as ground.
            const bool edge = !Physics::RayCast({ahead, -Axis::Up}, 1.3f, {mover->GroundMask, Triggers::Ignore});
            const bool above = DistanceTo(pad.Position()) < 1;
            Hold(KeyCode::Space, mover->grounded && edge);
            Hold(KeyCode::W, !above);
            // Within 1 of the middle the player lets go of W and looks straight ahead, because the
            // direction to a point underfoot would swing wildly.
            StepTowards(above ? Position() + Axis::Forward : pad.Position());
            return above && mover->grounded;
        });
    }
    /// Holds forward, and looks down the middle of the nearer side of a ramp.
    bool Ride(const Transform& ramp) {
        Hold(KeyCode::W);
        // Chosen once on entry and kept, so the aim does not flip between the sides if the player
        // crosses the middle.
        const float side = ramp.PointToLocal(Position()).x < 0 ? -3.5f : 3.5f;
        return Until([&] {
            const float along = ramp.PointToLocal(Position()).z;
            // Aims 20 further along than the player, but never short of 5: at -30 the target is 5,
            // at 10 it is 30.
            StepTowards(ramp.PointToWorld({side, -3, std::max(along + 20, 5.0f)}));
            return along > 60;
        });
    }

    void Finish() {
        const std::vector<Ref<Transform>> route = Route();
        ASSERT_GT(route.size(), 10u);
        for (const auto& part : route)
            ASSERT_TRUE(part->Object().Name() == "Ramp" ? Ride(*part) : HopTo(*part))
                << "on the way to " << fmt::format("{} {}", part->Position().x, part->Position().z);
        ASSERT_EQ(announcements, 0);
        const float coins = Record().Profile.SilverCoins;
        Hold(KeyCode::W);
        // The goal lies straight ahead of the last part. The announcement is checked in the same
        // frame as the step, so being sent back to the start by the goal does not spoil the
        // result.
        ASSERT_TRUE(Until([&] { return StepTowards(Position() + Axis::Forward), announcements > 0; }));
        Hold(KeyCode::W, false);
        // The coins may arrive after the announcement, so they are waited for. Finishing is
        // announced once, leaves the round running and puts the player back near the origin.
        EXPECT_TRUE(RunUntil([&] { return Record().Profile.SilverCoins > coins; }));
        EXPECT_EQ(announcements, 1);
        EXPECT_TRUE(mode->RoundInProgress);
        EXPECT_LT(DistanceTo({}), 10);
    }

    server::LocalServer server{{}};
    // Empty until Play has a world and a room to attach the controls to.
    std::optional<app::DesktopControls> controls;
    Tracked listener;
    Ref<Controller> mover;
    Ref<Gamemode_Main> mode;
    int announcements = 0;
    bool teleported = false;
};

// The empty classes give each mode a test suite name of its own.
class Bhop : public Course {};
class Surf : public Course {};
class Golf : public Course {};

TEST_F(Bhop, SkylandsCanBeFinished) {
    ASSERT_NO_FATAL_FAILURE(Play(GamemodeType::Bhop, "Skylands"));
    Finish();
}

TEST_F(Bhop, CandyCanBeFinished) {
    ASSERT_NO_FATAL_FAILURE(Play(GamemodeType::Bhop, "Candy"));
    Finish();
}

TEST_F(Surf, NeonCanBeRiddenToTheGoal) {
    ASSERT_NO_FATAL_FAILURE(Play(GamemodeType::Surf, "Neon"));
    Finish();
}

TEST_F(Bhop, AFallLeadsBackToTheLastCheckpointAtRest) {
    ASSERT_NO_FATAL_FAILURE(Play(GamemodeType::Bhop, "Skylands"));
    const Vec3 checkpoint = Route().at(9)->Position();
    // Off to the side of the checkpoint there is no platform, so the player falls and has to be
    // brought back.
    MoveTo(checkpoint + Vec3(40, 0, 30));
    ASSERT_TRUE(RunUntil([&] { return DistanceTo(checkpoint) < 5; }));
    EXPECT_LT(glm::length(mover->Velocity()), 0.5);
    EXPECT_TRUE(RunUntil([&] { return mover->grounded; }, 0.5f));
}

TEST_F(Bhop, HeldAndAutomaticJumpsGainSpeedUntilTheyEnd) {
    ASSERT_NO_FATAL_FAILURE(Play(GamemodeType::Bhop, "Candy"));
    // The floor's middle is at 99.5 and it is 1 thick, so its top is at 100; the player is put
    // 1.05 above that. It is wide enough for the whole run.
    Spawn(R"({"position": [0, 99.5, 0], "BoxCollider": {"Size": [600, 1, 600]}})");
    MoveTo({0, 101.05f, 0});
    Hold(KeyCode::W);
    RunFor(1);
    // First Space is held, then J is tapped to switch automatic jumping on, and tapped again to
    // switch it off. Each round has to pass 14, twice the running speed of 7, then settle back to
    // 7 and stay on the ground.
    for (const bool automatic : {false, true}) {
        automatic ? Tap(KeyCode::J) : Hold(KeyCode::Space);
        RunFor(5);
        EXPECT_GT(mover->Velocity().z, 14);
        automatic ? Tap(KeyCode::J) : Hold(KeyCode::Space, false);
        RunFor(4);
        EXPECT_NEAR(mover->Velocity().z, 7, 0.1);
        EXPECT_FALSE(RunUntil([&] { return !mover->grounded; }, 1));
    }
}

TEST_F(Surf, TheRespawnKeyStartsOver) {
    ASSERT_NO_FATAL_FAILURE(Play(GamemodeType::Surf, "Neon"));
    MoveTo(Route().at(4)->Position() + Axis::Up * 1.05f);
    Step(5);
    Tap(KeyCode::K);
    // The old Ref turns null when its player is gone, so both conditions together mean that a new
    // one has spawned. From here on only SpawnedPlayer may be used.
    ASSERT_TRUE(RunUntil([&] { return !mover && Virtual::v->SpawnedPlayer; }));
    EXPECT_LT(glm::length(Virtual::v->SpawnedPlayer->GetTransform().Position()), 10);
}

TEST_F(Golf, RollsThroughTheMillWithItsHatAhead) {
    // Set before Play, because the player is spawned with what the record holds at that moment.
    Record().Inventory.Misc_Hat().ItemName = "Hat_Cap";
    ASSERT_NO_FATAL_FAILURE(Play(GamemodeType::Golf, "Fairway"));
    const Transform& ball = mover->Get<Sync_Ball>()->Built->GetTransform();
    const Transform& hat = mover->Get<Sync_Hat>()->Built->GetTransform();
    MoveTo({0, 1.05f, -25});
    Step(5);
    const Quat before = ball.Rotation();
    Hold(KeyCode::W);
    Step(5);
    // Multiplying by the inverse of the earlier rotation leaves only the turn made since. A ball
    // rolling forward tips its up direction towards positive Z.
    EXPECT_GT((ball.Rotation() * glm::conjugate(before) * Axis::Up).z, 0.05);
    EXPECT_TRUE(RunUntil([&] { return Position().z > 10; }));
    EXPECT_NEAR(ball.Position().y, 0.7, 0.1);
    Hold(KeyCode::W, false);
    Hold(KeyCode::S);
    RunFor(1);
    // After a second in reverse the hat faces the new direction of travel and still stands
    // upright, although the ball beneath it rolls.
    EXPECT_NEAR(hat.Forward().z, -1, 0.01);
    EXPECT_NEAR(hat.Up().y, 1, 0.01);
}

TEST_F(Golf, ANameLoadsOnlyItsOwnKindOfCosmetic) {
    // Each slot gets the name of something that belongs elsewhere, such as a ball in the place of
    // the hat.
    Record().Inventory.GetPlayerPreset(GamemodeType::Golf).GameItems().at(0).ItemName = "DeathZone";
    Record().Inventory.Misc_Hat().ItemName = "GolfBall_Eight";
    Record().Inventory.Misc_Trail().ItemName = "Player_Golf";
    ASSERT_NO_FATAL_FAILURE(Play(GamemodeType::Golf, "Fairway"));
    // The ball still has to report itself ready with nothing built, so a wrong name does not hold
    // up the player.
    EXPECT_TRUE(mover->Get<Sync_Ball>()->Ready);
    const auto cosmetics = mover->Object().GetAllInChildren<BallCosmetic>();
    ASSERT_EQ(cosmetics.size(), 3u);
    for (const auto& cosmetic : cosmetics) EXPECT_FALSE(cosmetic->Built) << cosmetic->Resource;
}

} // namespace
