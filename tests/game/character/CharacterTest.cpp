/*
 * Plays one character in a room on a local server and checks its movement, view, health, items and
 * network records. The fixture connects, creates the room and lays a floor, and a test then calls
 * Enter, which sets up the controls and the mover that most helpers read. Input is only posted, so
 * steps must pass before its effect shows. The last test needs no room and calls a remote method
 * on a spawned object directly.
 */
#include "app/DesktopControls.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "game/character/AimController.h"
#include "game/character/Controller.h"
#include "game/character/Mobile.h"
#include "game/character/PersonController.h"
#include "game/character/PlayerHealth.h"
#include "game/character/PlayerRules.h"
#include "game/character/input/InputChanger.h"
#include "game/character/input/ScreenControls.h"
#include "game/character/sync/NetworkValueTypes.h"
#include "game/character/sync/SyncItems.h"
#include "game/character/sync/SyncTransformBase.h"
#include "game/character/view/BobCreator.h"
#include "game/character/view/MouseLock.h"
#include "game/framework/MonoExtensions.h"
#include "game/inventory/InventoryMilitary.h"
#include "game/match/CurrentMenu.h"
#include "game/match/PlayerOnServer_Main.h"
#include "network/Network.h"
#include "network/Serializers.h"
#include "server/LocalServer.h"
#include "support/GameTest.h"
#include "support/PollUntil.h"

using namespace game;

namespace {

using Kind = InputEvent::Kind;

/// One character on a floor, in a room without a game mode, steered through the desktop controls.
class Character : public support::GameTest {
protected:
    Character() {
        VelmoraNetwork::ConnectToLB("127.0.0.1", server.Ports().LoadBalancer, "velmora");
        // Each poll steps the engine before it looks, so that replies are handled while waiting.
        EXPECT_TRUE(support::PollUntil([&] { return Step(), VelmoraNetwork::IsConnectedToLBandReady(); }));
        // The handler refers to the local joined, so it is registered under a waiter of the same
        // scope and not under the fixture.
        const Tracked waiter;
        bool joined = false;
        VelmoraNetwork::OnJoinedRoom.Add(&waiter, [&] { joined = true; });
        VelmoraNetwork::CreateRoom("Yard", {}, 1);
        EXPECT_TRUE(support::PollUntil([&] { return Step(), joined; }));
        Spawn(R"({"CurrentMenu": {}, "NetworkValueTypes": {}})");
        Spawn(R"({"name": "Floor", "position": [0, -0.5, 0], "BoxCollider": {"Size": [200, 1, 200]}})");
        Step(2);
    }

    // The room must be joined already. The character starts slightly above its standing height of
    // about 1 and gets half a second to settle. The yaw is its first heading in degrees.
    void Enter(bool touch = false, float yaw = 0) {
        controls.emplace(GetWorld(), touch);
        const auto character = VelmoraNetwork::Instantiate("LonePlayer", {0, 1.05f, 0}, FromEuler({0, yaw, 0}));
        mover = character->Get<Controller>();
        RunFor(0.5f);
    }
    static void Hold(KeyCode key, bool down = true) { Input::Post({down ? Kind::KeyDown : Kind::KeyUp, key}); }
    // A frame passes after the press and another after the release, so the two are never handled
    // together.
    void Tap(KeyCode key) {
        Hold(key);
        Step();
        Hold(key, false);
        Step();
    }
    void MoveMouse(Vec2 degrees) {
        // Turns degrees into pixels, so tests can name the angle they want. The steps after it
        // give the view time to follow.
        Input::Post({.What = Kind::PointerMove, .Delta = degrees / app::DesktopControls::DegreesPerPixel});
        Step(10);
    }
    Vec3 Position() const { return mover->GetTransform().Position(); }
    /// The distance covered in a second, once under way.
    float Pace() {
        // Measures the straight line between two positions 50 steps apart, so it equals the speed
        // only while the heading stays the same.
        RunFor(2);
        const Vec3 from = Position();
        Step(50);
        return glm::distance(from, Position());
    }
    static Transform& View() { return Camera::Main()->GetTransform(); }

    server::LocalServer server{{}};
    std::optional<app::DesktopControls> controls;
    Ref<Controller> mover;
};

TEST_F(Character, WalksRunsCrouchesAndStops) {
    Enter();
    Hold(KeyCode::W);
    EXPECT_NEAR(Pace(), 7, 0.05);
    Hold(KeyCode::LeftShift);
    EXPECT_NEAR(Pace(), 10, 0.05);
    Hold(KeyCode::LeftShift, false);
    // C is a toggle: the character stays low after the key is let go, until the second tap. Shift
    // is released first, so 3.8 is the crouched walk and not a run.
    Tap(KeyCode::C);
    EXPECT_NEAR(Pace(), 3.8, 0.05);
    EXPECT_FLOAT_EQ(mover->Character->Height(), 1.4f);
    EXPECT_NEAR(View().Position().y, 1.1, 0.05);
    Tap(KeyCode::C);
    Hold(KeyCode::W, false);
    EXPECT_NEAR(Pace(), 0, 0.01);
    EXPECT_NEAR(View().Position().y, 1.6, 0.05);
}

TEST_F(Character, JumpsOnceForEachPressOnTheGround) {
    Enter();
    Hold(KeyCode::Space);
    float highest = 0;
    // Space stays down for all 80 frames, 1.6 s. Being back at standing height at the end shows
    // that a held key starts no second jump.
    for (int frame = 0; frame < 80; ++frame) {
        Step();
        highest = std::max(highest, Position().y - 1);
    }
    EXPECT_NEAR(highest, 1.4, 0.1);
    EXPECT_NEAR(Position().y, 1, 0.06);
}

TEST_F(Character, WallsAndSlopesHold) {
    Spawn(R"({"position": [0, 0, 8], "rotation": [-25, 0, 0], "BoxCollider": {"Size": [6, 0.2, 20]}})");
    Spawn(R"({"position": [0, 5, 14], "BoxCollider": {"Size": [6, 10, 0.2]}})");
    Enter();
    // Shift alone, without W, makes the character run forward, here up the ramp and into the wall.
    Hold(KeyCode::LeftShift);
    RunFor(4);
    // The wall is 0.2 thick around z 14, so its near face is at 13.9 and the character's middle
    // stops 0.4 short of it.
    EXPECT_NEAR(Position().z, 13.5, 0.1);
    EXPECT_GT(Position().y, 3.5);
    Hold(KeyCode::LeftShift, false);
    // With no key held, the character must not slide down the 25 degree ramp.
    EXPECT_LT(Pace(), 0.02);
}

TEST_F(Character, SwimsAlongTheViewAndStandsAgainOutOfWater) {
    const auto water = Spawn(R"({"extends": "Water", "position": [0, 5, 0], "scale": [60, 1, 60]})");
    Enter();
    EXPECT_EQ(mover->State(), PlayerState::Swim);
    MoveMouse({0, 45});
    Hold(KeyCode::W);
    Tap(KeyCode::Space);
    RunFor(0.5f);
    EXPECT_NEAR(glm::length(mover->Velocity()), 3.5, 0.1);
    // Swimming at 3.5 along a view raised by 45 degrees gives 3.5 * sin 45 = 2.5 upwards.
    EXPECT_GT(mover->Velocity().y, 2);
    // Removing the water, and not only leaving it, must end the swimming state.
    water->SetActive(false);
    RunFor(0.1f);
    EXPECT_EQ(mover->State(), PlayerState::Stay);
}

TEST_F(Character, NoClipFliesThroughAWallAndEndsInAFall) {
    Spawn(R"({"position": [0, 0, 2], "BoxCollider": {"Size": [50, 50, 1]}})");
    Enter();
    // Goes straight to the character's input, because tapping M on the keyboard does not switch
    // this mode.
    mover->input->SetKeyDown("M");
    MoveMouse({0, 30});
    Hold(KeyCode::W);
    RunFor(1);
    Hold(KeyCode::W, false);
    // With W released, a further second must neither drift nor drop the character.
    RunFor(1);
    // A second at about 7 along a view raised by 30 degrees gives 7 * cos 30 = 6.1 forward and 1 +
    // 3.5 = 4.5 in height. The wall fills z 1.5 to 2.5, so it has been passed.
    EXPECT_NEAR(Position().z, 6, 0.3);
    EXPECT_NEAR(Position().y, 4.5, 0.3);
    mover->input->SetKeyDown("M");
    RunFor(2);
    EXPECT_NEAR(Position().y, 1, 0.1);
}

TEST_F(Character, ARayFindsWaterBelowIt) {
    Enter();
    const auto water = Spawn(R"({"extends": "Water", "position": [0, 3, 0], "scale": 4})");
    const auto probe = Spawn(R"({"position": [0, 5, 0], "active": false, "PlayerInfo": {},
        "WaterCheck": {"ControlPoint": ".", "MyInfo": ".", "Mask": ["$layerWater"]}})");
    // The probe was spawned inactive so that it gets its view before its components run.
    probe->Get<WaterCheck>()->RView = mover->RView;
    probe->SetActive(true);
    EXPECT_TRUE(RunUntil([&] { return probe->Get<PlayerInfo>()->InWater; }));
    // The flag must clear again once the water is gone, so the check has to be repeated and not
    // made once.
    water->Destroy();
    EXPECT_TRUE(RunUntil([&] { return !probe->Get<PlayerInfo>()->InWater; }));
}

TEST_F(Character, ABobFollowsTheWalkAndComesToRest) {
    Enter();
    const auto bob = Spawn(R"({"BobCreator": {"Positions": [[0, 1, 0], [0, 2, 0], [0, 3, 0]]}})");
    bob->Get<BobCreator>()->mobile = mover->input;
    const auto height = [&] { return bob->GetTransform().Position().y; };
    Hold(KeyCode::W);
    // The three positions have heights 1, 2 and 3. Passing 2.5 and then 1.5 shows a swing towards
    // both ends, and at rest the bob must be exactly at the middle one.
    EXPECT_TRUE(RunUntil([&] { return height() > 2.5f; }));
    EXPECT_TRUE(RunUntil([&] { return height() < 1.5f; }));
    Hold(KeyCode::W, false);
    RunFor(0.3f);
    EXPECT_EQ(height(), 2);
}

TEST_F(Character, MotionIsSmoothAtAnyFrameRate) {
    Enter();
    Hold(KeyCode::W);
    RunFor(1);
    for (const float rate : {60.0f, 130.0f}) {
        // Five frames at the new rate go by unmeasured.
        Step(5, 1 / rate);
        for (int frame = 0; frame < 60; ++frame) {
            const Vec3 from = View().Position();
            Input::Post({.What = Kind::PointerMove, .Delta = {1, 0}});
            Step(1, 1 / rate);
            // Distance per frame times the rate is the speed. Checking each frame catches a single
            // stutter that an average over a second would hide.
            ASSERT_NEAR(glm::distance(from, View().Position()) * rate, 7, 0.3) << rate;
        }
    }
}

TEST_F(Character, BothViewsGoOnFromTheSameHeading) {
    Enter(false, 90);
    // From 90 degrees the turn leads to 120. The 200 degrees upward are held at 85, which reads as
    // 360 - 85 = 275.
    MoveMouse({30, 200});
    EXPECT_NEAR(View().Euler().y, 120, 0.5);
    EXPECT_NEAR(View().Euler().x, 360 - 85, 0.5);
    // V moves the camera behind the character. The next 20 degrees must lead from 120 to 140, so
    // the heading is carried over.
    Tap(KeyCode::V);
    MoveMouse({20, 0});
    EXPECT_NEAR(View().Euler().y, 140, 0.5);
    EXPECT_GT(glm::distance(View().Position(), Position()), 2.5);
    Tap(KeyCode::V);
    MonoExtensions::SetBool("InvertX", true);
    // The wait lets the changed setting be picked up. With X inverted, 10 degrees then lead from
    // 140 back to 130.
    RunFor(1.1f);
    MoveMouse({10, 0});
    EXPECT_NEAR(mover->GetTransform().Euler().y, 130, 0.5);
}

TEST_F(Character, TheKeyboardReachesNoMoreThanAPhoneCould) {
    Enter();
    Tap(KeyCode::M);
    Tap(KeyCode::U);
    EXPECT_EQ(mover->MoveState, PlayerMoveState::Normal);
    EXPECT_TRUE(Input::IsPointerCaptured());

    Hold(KeyCode::Mouse0);
    Hold(KeyCode::W);
    Step();
    EXPECT_TRUE(mover->input->GetKey(KeyCode::Mouse0));
    // No release was posted for Mouse0 or W, yet after Escape neither may count as held any
    // longer.
    Tap(KeyCode::Escape);
    EXPECT_FALSE(Input::IsPointerCaptured());
    EXPECT_FALSE(mover->input->GetKey(KeyCode::Mouse0));
    EXPECT_NEAR(Pace(), 0, 0.01);
}

TEST_F(Character, AButtonHeldUnderTheLookLockStaysHeld) {
    Enter();
    Hold(KeyCode::Mouse0);
    Step();
    // The lock frees the pointer as Escape does, but a button held since before must stay held.
    CurrentMenu::instance->LockMouse(0.5f);
    Step(5);
    EXPECT_FALSE(Input::IsPointerCaptured());
    EXPECT_TRUE(mover->input->GetKey(KeyCode::Mouse0));
    // Pressed under the lock, a button does nothing; let go, it is released.
    Hold(KeyCode::Mouse1);
    Hold(KeyCode::Mouse0, false);
    Step();
    EXPECT_FALSE(mover->input->GetKey(KeyCode::Mouse0));
    EXPECT_FALSE(mover->input->GetKey(KeyCode::Mouse1));
}

TEST_F(Character, SeveralFingersWalkLookAndJumpAtOnce) {
    Enter(true);
    const auto touch = [](Kind what, int finger, Vec2 at) {
        Input::Post({.What = what, .Position = at, .Finger = finger});
    };
    const Vec2 stick(160, 207), look(900, 500), jump(1200, 80);
    touch(Kind::TouchBegin, 1, stick);
    touch(Kind::TouchBegin, 2, look);
    Step();
    touch(Kind::TouchMove, 1, stick + Vec2(0, 80));
    RunFor(0.5f);
    // The turn and the jump are posted in the same frame while finger 1 keeps walking. The 320
    // pixels must turn the view by 36 degrees.
    touch(Kind::TouchMove, 2, look + Vec2(320, 0));
    touch(Kind::TouchBegin, 3, jump);
    // Short enough to catch the character in the air: standing, its middle is at about 1, so a
    // height above 1.8 means a jump.
    RunFor(0.3f);
    EXPECT_GT(Position().z, 3);
    EXPECT_GT(Position().y, 1.8);
    EXPECT_NEAR(View().Euler().y, 36, 0.5);
    EXPECT_FALSE(Input::IsPointerCaptured());
}

TEST_F(Character, ArmourScalesDamageAndHealingIsCapped) {
    Enter();
    PlayerHealth& health = *mover->Get<PlayerHealth>();
    // NAN must be ignored, since once subtracted it would stay in the health for good.
    health.ApplyDamage(NAN);
    EXPECT_EQ(health.Health, 100);
    health.UpdateDamagePersent(0.5f);
    health.ApplyDamage(40.0f);
    // About half of the 40 gets through: the range accepts a loss of 16 to 20.
    EXPECT_NEAR(health.Health, 82, 2);
    health.AddHealth(500);
    EXPECT_EQ(health.Health, 100);
}

TEST_F(Character, OnlyCataloguedHatsAndModelsAreWorn) {
    // Changed before Enter, because the character is dressed from the record when it is made.
    // Unknown names are also replaced in the record, by None and Default.
    Record().Inventory.Misc_Hat().ItemName = "DeathZone";
    Record().Inventory.Misc_PlayerModel().ItemName = "Nobody";
    Enter();
    EXPECT_FALSE(mover->Get<SyncItems>()->HatObject);
    EXPECT_EQ(log.Count("Wrong hat name *DeathZone*"), 1);
    EXPECT_EQ(Record().Inventory.Misc_Hat().ItemName, "None");
    EXPECT_EQ(Record().Inventory.Misc_PlayerModel().ItemName, "Default");
}

TEST_F(Character, TheOrbitStaysOnThisSideOfAWall) {
    Spawn(R"({"position": [0, 2, -1.5], "BoxCollider": {"Size": [9, 4, 0.2]}})");
    Enter();
    Tap(KeyCode::V);
    RunFor(1);
    // The wall's near face is at -1.4, so the camera stops 0.25 in front of it. Aiming must not
    // push it through either.
    EXPECT_NEAR(View().Position().z, -1.15, 0.05);
    mover->Get<AimController>()->SetAim(true);
    Step(2);
    EXPECT_NEAR(View().Position().z, -1.15, 0.05);
}

TEST_F(Character, APeerNeitherFillsTheOwnersSlotsNorPassesOffAnObjectAsACharacter) {
    Enter();
    // Looks a remote method up by name and arguments and calls it directly, as if the call had
    // come from a peer. The ASSERT leaves only this lambda, not the test.
    const auto receive = [](Component& target, std::string_view name, const Arguments& arguments) {
        const RemoteInfo* remote = target.Type().FindRemote(name, arguments);
        ASSERT_TRUE(remote) << name;
        remote->Call(target, arguments);
    };
    const auto holder = Spawn(R"({"active": false, "PlayerOnServer_Main": {}, "WeaponController": {},
        "InventoryMilitary": {"WeaponController": ".", "Items": [{"ItemClass": "Main", "Empty": true}]}})");

    InventoryMilitary& inventory = *holder->Get<InventoryMilitary>();
    // Sharing the character's view makes the inventory count as the owner's, whose empty slot a
    // peer's call must leave empty.
    inventory.RView = mover->RView;
    receive(inventory, "SyncWeaponList", {std::int16_t{0}, std::string("AMM"), std::string("Gold")});
    EXPECT_TRUE(inventory.Items[0].Empty);

    // This character is made for no match, so it is just some object with a view.
    PlayerOnServer_Main& record = *holder->Get<PlayerOnServer_Main>();
    receive(record, "SyncPlayerToAll", {mover->RView->ViewID()});
    EXPECT_FALSE(record.SpawnedPlayerTransform);
}

TEST_F(Character, RecordsKeepTheirByteForms) {
    const auto bytes = [](const auto& record) {
        NetDataWriter writer;
        Serialize(writer, record);
        return writer.CopyData();
    };
    // The sizes pin down the layout: a field added, dropped or resized changes the count.
    EXPECT_EQ(bytes(AttackerInfo::GenerateWorld(1)).size(), 27u);
    EXPECT_EQ(bytes(AttackerInfo("World", 1, 0, false, 0, true, {}, {"ab"})).size(), 27u + 4 + 12);
    EXPECT_EQ(bytes(AdditiveDataContainer{{1, {2, 3}}, {4, 5}}).size(), 20u);
    const Bytes pose = bytes(TransformContainer{{1, 2, 3}, {}});
    NetDataReader reader(pose);
    // The position comes first, then the rotation with w last. The empty braces give no rotation,
    // hence 0, 0, 0, 1.
    for (const float expected : {1, 2, 3, 0, 0, 0, 1}) EXPECT_EQ(reader.Get<float>(), expected);
    EXPECT_EQ(Serializers::NetworkObjectToID(typeid(std::vector<TransformContainer>)), 0xFF05);
}

TEST_F(Character, AReboundKeyTakesEffectInKeyboardMode) {
    Enter();
    const auto list = Spawn(
        R"({"InputChanger": {"Helper": "Row", "ChildHere": ".", "Keys": [{"NameLocal": "Back", "DefaultKey": "S"}]},
        "children": [{"name": "Row", "active": false, "Text": {}, "Image": {},
                      "InputHelper": {"Name": ".", "Key": ".", "KeyShow": ".", "KeyChange": "."}}]})");
    Step();
    // The search skips the inactive Row, so this is the entry made from it for Back. The next key
    // pressed becomes its binding.
    list->GetInChildren<InputHelper>()->StartChange();
    Tap(KeyCode::K);
    // Without this mode the bound key would not be what steers the character.
    mover->input->Platform = PlatformInput::PC;
    Hold(KeyCode::K);
    RunFor(1);
    EXPECT_LT(Position().z, -5);
}

} // namespace

using RemoteCopy = support::GameTest;

TEST_F(RemoteCopy, EasesFromTheMomentAnUpdateArrives) {
    const Ref<SceneObject> copy = Spawn(R"({"VelmoraSyncView": {}, "SyncTransformBase": {"RView": ".", "tr": "."}})");
    SyncTransformBase& sync = *copy->Get<SyncTransformBase>();
    Step();
    const Arguments call = MakeArguments(Vec3(1, 0, 0));
    // Found through the type's table and called directly, so no connection is needed.
    sync.Type().FindRemote("SyncPosition", call)->Call(sync, call);
    // The default rate reaches a position in 0.1 s, five frames.
    for (const float expected : {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f}) {
        Step();
        // Equal parts of 0.2 mean a steady pace, and the repeated 1.0 shows that the copy stops at
        // the target without overshooting.
        EXPECT_NEAR(copy->GetTransform().LocalPosition().x, expected, 1e-4f);
    }
}
