/*
 * Plays free-for-all matches with real clients, to check that what one player does reaches the
 * others' screens. Ann hosts and Bob joins; a test acts through one client and waits for the
 * result on the other, or on the same one when only its own state matters. The selections decide
 * whose character is read: `OwnCharacter` is the client's own, `OtherCharacter` the one it sees of
 * the other player. The last test sends key and mouse events to a client in a virtual display.
 */
#include "support/HighPlatform.h"
#include "support/Process.h"
#include "support/Scenario.h"

#include <gmock/gmock.h>

using namespace support;

namespace {

// Waits for a value strictly inside a band: 101 with a margin of 0.1 means between 100.9 and
// 101.1. The selection is taken by value, so the caller's copy does not grow.
void WaitNear(Client& client, const std::string& what, double value, double margin, With selection) {
    selection.insert(selection.end(), {{"what", what}, {"above", value - margin}, {"below", value + margin}});
    client.Do("wait", selection);
}

/// Free-for-all, with the host on a platform high above the map.
class Character : public Scenario {
protected:
    // Runs in the constructor, so the content is replaced before a test starts its first client.
    Character() { OverrideContent("prefabs/Player_FFA.json", R"({"extends": "PlayerBase"})"); }

    static void EnterPlay(Client& client) {
        BuildPlatform(client);
        client.WaitFor("ModelController.ModelIsLoaded", true, OwnCharacter());
    }
    // Returns only when the character stands on the ground, so that later heights and movements
    // start from rest.
    static void Lift(Client& client) {
        Stand(client, 0, 0);
        client.WaitFor("Controller.grounded", true, OwnCharacter());
    }
};

TEST_F(Character, OthersSeeItMoveAndALateJoinerSeesItAsItIs) {
    SetSpeed(2);
    Client& ann = Host("Ann", "FFA");
    EnterPlay(ann);
    Lift(ann);
    // All three changes happen before Bob exists. He can know them only from the state he is given
    // on joining, not from having seen them happen.
    ann.Call("ModelController.ChangeModel", OwnCharacter({{"with", "Zara"}}));
    ann.Call("PlayerHealth.ApplyDamage", OwnCharacter({{"with", 30}}));
    ann.Hold("LeftControl");

    Client& bob = Join("Bob");
    EnterPlay(bob);
    bob.WaitFor("ModelController.LastModel.SaveName", "Zara", OtherCharacter());
    // Compared with what Ann reads, not with a fixed number, so the amount that the damage takes
    // off does not matter here.
    bob.WaitFor("PlayerHealth.Health", ann.Read("PlayerHealth.Health", OwnCharacter()), OtherCharacter());
    WaitNear(bob, "Transform.Position.1", 101, 0.1, OtherCharacter());
    // 1.4 is the height while `LeftControl` is held. After its release the capsule must be back at
    // 2.
    WaitNear(bob, "CapsuleCollider.Height", 1.4, 0.01, OtherCharacter());

    ann.Release("LeftControl");
    // The point lies 100 along the first axis and, seen from eyes at 101.6, 50 above them. That is
    // an angle of 26.6 degrees, read as 360 - 26.6 because looking up counts down from a full
    // turn. The body turns only sideways, by 90.
    ann.Do("aim", {{"at", Json::Array{100, 151.6, 0}}});
    ann.Hold("W");
    bob.WaitFor("Controller.SpeedY", 1.0, OtherCharacter());
    bob.Do("wait", OtherCharacter({{"what", "Transform.Position.0"}, {"above", 5}}));
    WaitNear(bob, "Transform.Euler.1", 90, 1, OtherCharacter());
    WaitNear(bob, "Transform.Euler.0", 360 - 26.6, 1, Others({{"on", "Eyes"}}));
    WaitNear(bob, "CapsuleCollider.Height", 2, 0.01, OtherCharacter());
}

TEST_F(Character, DyingLeavesOneBodyAndStartsTheSpectator) {
    SetSpeed(2);
    Client& ann = Host("Ann", "FFA");
    Client& bob = Join("Bob");
    EnterPlay(ann);
    ann.WaitFor("Gamemode_Main.RoundInProgress", true);
    Lift(ann);
    // Two zones at once must still be one death.
    ann.Do(
        "spawn",
        {{"object", Json::Parse(R"({"children": [{"extends": "DeathZone", "each": [[0, 101, 0], [0, 101.2, 0]]}]})")}});

    bob.WaitFor("DeadPlayer_Info.LastUser.Weapon", "World");
    bob.WaitFor("DeadPlayer_Info.ThisPlayerName", "Ann");
    // Read once, without waiting, so it comes after Bob has already seen the body.
    EXPECT_EQ(ann.Count("DeadPlayer_Info"), 1);
    ann.WaitFor("PlayerOnServer_Main.Deaths", 1, Own());

    // The rig is set well above everything and faces along the first axis, so holding `W` must
    // raise that coordinate past 5.
    ann.Do("move", {{"on", "SpectatorRig"}, {"to", Json::Array{0, 200, 0}}});
    ann.Do("aim", {{"at", Json::Array{100, 200, 0}}});
    ann.Hold("W");
    ann.Do("wait", {{"what", "Transform.Position.0"}, {"on", "SpectatorRig"}, {"above", 5}});
}

TEST_F(Character, FireBurnsOnAndAKillCreditsTheAttacker) {
    SetSpeed(2);
    Client& ann = Host("Ann", "FFA");
    Client& bob = Join("Bob");
    EnterPlay(ann);
    EnterPlay(bob);
    ann.WaitFor("Gamemode_Main.RoundInProgress", true);
    // Bob must have Ann's character loaded before he can hit it.
    bob.WaitFor("ModelController.ModelIsLoaded", true, OtherCharacter());

    bob.Do("hit", OtherCharacter({{"damage", 2}, {"flame", true}}));
    bob.WaitFor("PlayerHealth.PlayerFire_Active", true, OtherCharacter());
    // The hit itself takes 2, which would leave 98 of 100. To fall below 97 the fire has to go on
    // hurting.
    bob.Do("wait", OtherCharacter({{"what", "PlayerHealth.Health"}, {"below", 97}}));
    bob.Do("hit", OtherCharacter({{"damage", 500}}));

    bob.WaitFor("PlayerOnServer_Main.Kills", 1, Own());
    bob.Do("wait", Own({{"what", "PlayerOnServer_Main.Score"}, {"above", 119}}));
    // The ID is taken from Bob's own view, so the body must name him and not merely someone.
    bob.WaitFor("DeadPlayer_Info.LastUser.AttackerPlayerID", bob.Read("VelmoraSyncView.PlayerID", OwnCharacter()));
    ann.WaitForObject("SpectatorRig");
}

TEST_F(Character, ARealKeyboardAndMouseSteerItInAWindow) {
    // With `-displayfd 1` the server picks a free display and prints its number once it is ready,
    // so reading the line is also the wait for it.
    Process screen({"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "640x360x24", "-nolisten", "tcp"});
    const std::string display = "DISPLAY=:" + screen.ReadLine().value();
    // A failed `ASSERT_EQ` leaves only this lambda, so the test itself runs on and the waits after
    // it fail as well.
    const auto xdotool = [&](std::vector<std::string> words) {
        words.insert(words.begin(), "/usr/bin/xdotool");
        ASSERT_EQ(Process(words, {display}).Finish(), 0);
    };
    // Set before `Host`, which starts the client with these options.
    options.Display = display;
    options.Arguments.insert(options.Arguments.end(), {"--size", "640x360", "--mute"});
    Client& ann = Host("Ann", "FFA");
    EnterPlay(ann);
    Lift(ann);
    xdotool({"search", "--name", "Velmora", "windowfocus", "--sync"});
    WaitNear(ann, "Mobile.CurrentTouch", 1 << 20, 1, OwnCharacter());

    // Taken before the mouse moves, as the later check is for a turn of more than 5 from here.
    const Json heading = ann.Read("MouseLock.Yaw", {{"on", "YawLook"}});
    // `w` goes down and stays down until the `keyup` below, so the forward speed can still be seen
    // after the jump.
    xdotool({"keydown", "w", "mousemove_relative", "60", "0", "mousemove_relative", "60", "0", "key", "space"});
    ann.Do("wait", OwnCharacter({{"what", "Transform.Position.1"}, {"above", 101.3}}));
    ann.WaitFor("Controller.SpeedY", 1.0, OwnCharacter());
    ann.Do("wait", {{"what", "MouseLock.Yaw"}, {"on", "YawLook"}, {"above", heading.AsDouble() + 5}});

    xdotool({"keyup", "w", "key", "Escape"});
    // Escape must give the pointer back: the touch goes from its large number to -1.
    ann.WaitFor("Mobile.CurrentTouch", -1, OwnCharacter());
    // The client goes first, as it still draws on the screen that is ended next.
    ann.Quit();
    screen.Terminate();
    screen.Finish();
}

} // namespace
