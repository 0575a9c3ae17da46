/*
 * Scenario tests that run real game clients in the Sandbox mode and judge them by reading named
 * fields, log lines and object counts. A test hosts a room, and as a rule passes the client
 * through Armed, which blocks until the starting weapon is in hand, so that later reads see a
 * finished loadout. Overridden content is put in place before the client that has to load it
 * starts.
 */
#include "support/Scenario.h"

using namespace support;

namespace {

class Sandbox : public Scenario {
protected:
    Sandbox() { SetSpeed(2); }

    // Gives back the client it was given, so that it can wrap Host or Join in one expression.
    static Client& Armed(Client& client) {
        client.WaitFor("WeaponController.Held", "PDW", Own());
        return client;
    }
};

TEST_F(Sandbox, EightWeaponsInTenSlotsAndNothingDropsAtDeath) {
    Client& ann = Armed(Host("Ann", "Sandbox"));
    EXPECT_EQ(ann.Read("InventorySandbox.Items.size"), Json(10));
    EXPECT_EQ(ann.Read("WeaponController.WeaponLastFrame.size"), Json(8));
    EXPECT_THAT(ann.Log("has no entry"), testing::IsEmpty());
    ann.Press("Alpha8");
    ann.WaitFor("WeaponController.Held", "Tool_Gun");

    ann.WaitFor("Gamemode_Main.RoundInProgress", true);
    // Taken before the weapon is dropped, because the map may have weapons lying about already;
    // the test compares with this figure, not with a fixed one.
    const int lying = ann.Count("ItemDataWeapon");
    ann.Press("Q");
    ann.WaitFor("WeaponController.WeaponLastFrame.size", 7);
    // The spawn button kills the character, and brings a new one with the whole loadout.
    ann.Press("K");
    ann.WaitFor("WeaponController.WeaponLastFrame.size", 8);
    // The one extra is the weapon dropped with Q. Had the death dropped the seven still carried,
    // the count would be eight above the start.
    EXPECT_EQ(ann.Count("ItemDataWeapon"), lying + 1);
}

TEST_F(Sandbox, ASlotBeyondTheLoadoutStaysEmptyAndTheOthersAreFilled) {
    OverrideContent("prefabs/modes/sandbox/Player_Sandbox.json", R"({"extends": "ArmedPlayer", "InventorySandbox": {
        "replaces": "InventoryMilitary", "DefaultWeaponName": "PDW", "LoadWeapon9": false}})");
    Client& ann = Armed(Host("Ann", "Sandbox"));
    EXPECT_THAT(ann.Log("has no entry 8"), testing::SizeIs(1));
    EXPECT_EQ(ann.Read("WeaponController.WeaponLastFrame.size"), Json(4));
}

TEST_F(Sandbox, ADefaultWeaponThatTheCatalogueLacksIsTriedOnceMoreAndLogged) {
    OverrideContent("prefabs/modes/sandbox/Player_Sandbox.json", R"({"extends": "ArmedPlayer",
        "WeaponController": {"WeaponCanBeLoaded": "$murderCatalogue"},
        "InventorySandbox": {"replaces": "InventoryMilitary", "DefaultWeaponName": "1914"}})");
    // Armed would wait for the PDW here, and this loadout starts with another weapon, so the test
    // waits for that one itself.
    Client& ann = Host("Ann", "Sandbox");
    ann.WaitFor("WeaponController.Held", "1914", Own());
    EXPECT_THAT(ann.Log("Weapon skin set ERROR ItemID 0 SaveID 0"), testing::SizeIs(1));
}

TEST_F(Sandbox, OnlyARoomWithPVPLetsDamageThrough) {
    // The value also names the room, so the second pass does not meet the room of the first.
    for (const std::string pvp : {"True", "False"}) {
        Client& client = Armed(Host("Ann", "Sandbox", {{"room", pvp}, {"settings", With{{"PVP", pvp}}}}));
        client.Do("hit", {{"what", "PlayerHealth"}, {"damage", 20}});
        // Gives the hit time to be dealt with. Without the pause, the zero expected in the room
        // without PVP could be read before the damage had any chance to count.
        client.Do("wait", {{"seconds", 0.5}});
        EXPECT_EQ(client.Read("PlayerHealth.LastAttackers.size"), Json(pvp == "True" ? 1 : 0)) << pvp;
    }
}

TEST_F(Sandbox, ToysFloatAGuestCanPushThemAndOtherModesHaveNone) {
    Client& ann = Armed(Host("Ann", "Sandbox", {{"map", "Harbour"}}));
    Client& bob = Armed(Join("Bob"));
    // Index 1 of a position is the height. Bob, the guest, does the looking, so the toys must
    // float in this band on a joined client and not just on the host's.
    for (const char* toy : {"SeaDuck", "SeaRing", "SeaBall", "SeaBlock"})
        bob.Do("wait", {{"what", "Transform.Position.1"}, {"on", toy}, {"above", -1.6}, {"below", -0.8}});

    // Bob comes from above, or his copy on Ann's side could sweep the ball away as it glides over.
    bob.Do("move", OwnCharacter({{"to", Json::Array{-11.5, 60, 5.9}}}));
    // Ann must have seen Bob high up before he comes down, or her copy of him could still take the
    // short way past the ball.
    ann.Do("wait", OtherCharacter({{"what", "Transform.Position.1"}, {"above", 10}}));
    bob.Do("move", OwnCharacter({{"to", Json::Array{-11.5, 1.1, 5.9}}}));
    bob.Do("aim", {{"at", Json::Array{20, 1.6, 5.9}}});
    bob.Hold("W");
    // Bob walks from x = -11.5 towards x = 20, so the ball he pushes must pass -7.7. Waiting on
    // Ann's side shows that a guest's push reaches the host.
    ann.Do("wait", {{"what", "Transform.Position.0"}, {"on", "Ball1"}, {"above", -7.7}});

    // The same map in another mode, so that a count of zero is down to the mode and not to the
    // map.
    Client& cy = Host("Cy", "FFA", {{"room", "Plain"}, {"map", "Harbour"}});
    EXPECT_EQ(cy.Count("SharedPush"), 0);
}

} // namespace
