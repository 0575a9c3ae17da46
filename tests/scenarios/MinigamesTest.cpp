/*
 * Plays the minigames map on several scripted clients and checks that what one player sets off
 * reaches the others. Gather hosts ann, joins bob and begins a fresh round; Watch then starts a
 * game and moves both out of its reach, and NextRound ends it. These three work through the
 * pointers ann and bob, so Gather has to come first. Tests that host a single player leave Gather
 * out and use just the static helpers.
 */
#include "support/Scenario.h"

#include <cmath>
#include <numbers>

using namespace support;

namespace {

// The order matters: a value goes out as StartMinigame's argument and has to come back as
// ActiveMinigame. Valid numbers run from 0 for Floor to 5 for Race.
enum Game { Floor, Choppers, Balls, Lasers, Spinner, Race };

/// Further from the plaza's middle than this, a character is in an arena.
constexpr double BeyondThePlaza = 40;

class Minigames : public Scenario {
protected:
    Minigames() { SetSpeed(3); }

    /// Ann is the master. Both stand on the plaza, in a round without a time limit.
    void Gather() {
        ann = &Host("Ann", "Minigames");
        bob = &Join("Bob");
        ann->WaitFor("Gamemode_Main.RoundInProgress", true);
        bob->WaitFor("MainModeLoad.PlayersOnServer.size", 2);
        bob->WaitFor("MainModeLoad.SyncAllWeAreReady", true);
        // With both present, since NextRound waits until each client counts two characters.
        NextRound();
        ann->Write("Gamemode_Main.RoundTimeEnabled", false);
    }
    void NextRound() {
        // Read before the call: the counter falls with a new round, and a value read afterwards
        // could already be the lower one, so that the wait below would not end.
        const double roundsLeft = ann->Read("Gamemode_Main.RoundsOnMap").AsDouble();
        ann->Call("Gamemode_Main.StartNewRound");
        for (Client* client : {ann, bob}) {
            client->Do("wait", {{"what", "Gamemode_Main.RoundsOnMap"}, {"below", roundsLeft}});
            client->WaitFor("MinigamesMainSystem.MinigameActive", false);
            client->WaitFor("PlayerHealth", 2, {{"count", true}});
        }
    }
    /// Starts a game, and puts both players where nothing reaches them.
    void Watch(Game game) {
        bob->Call("MinigamesMainSystem.StartMinigame", {{"with", static_cast<int>(game)}});
        for (Client* client : {ann, bob}) {
            client->WaitFor("MinigamesMainSystem.ActiveMinigame", static_cast<int>(game));
            // Only once the game is active, because its start carries the players to the arena and
            // would undo an earlier move.
            Put(*client, Json::Array{client == ann ? -2 : 2, 1.1, 0});
        }
    }
    static void Put(Client& client, const Json& place) { client.Do("move", OwnCharacter({{"to", place}})); }
    static Json PlaceOf(Client& client, const std::string& path) {
        return client.Read("Transform.Position", {{"on", path}});
    }
    // Measured along the ground from the origin, the plaza's middle. Height is left out, so a fall
    // changes nothing; ann's place in Watch, (-2, 1.1, 0), gives 2.
    static double Distance(Client& client) {
        const auto along = [&](const std::string& axis) {
            return client.Read("Transform.Position." + axis, Own({{"on", "ModelParent"}})).AsDouble();
        };
        return std::hypot(along("0"), along("2"));
    }
    // The bound itself does not count: with 62, the wait ends at 61 or fewer.
    static void WaitForFewer(Client& client, const std::string& name, int count) {
        client.Do("wait", {{"what", "Transform"}, {"on", name}, {"count", true}, {"below", count}});
    }

    Client* ann = nullptr;
    Client* bob = nullptr;
};

TEST_F(Minigames, AGuestsPortalMovesEveryoneAndTheNextRoundRestoresTheFloor) {
    constexpr int Tiles = 64;
    Gather();
    // Race is 5, so 6 is the first number past the end. The log is awaited before the flag is
    // read, as the flag would also be false while the request is still on its way.
    bob->Call("MinigamesMainSystem.StartMinigame", {{"with", 6}});
    ann->Do("wait", {{"log", "Too low games count"}});
    EXPECT_EQ(ann->Read("MinigamesMainSystem.MinigameActive"), Json(false));

    Put(*bob, PlaceOf(*bob, "Floor/Portal"));
    for (Client* client : {bob, ann}) {
        client->WaitFor("MinigamesMainSystem.ActiveMinigame", static_cast<int>(Floor));
        EXPECT_GT(Distance(*client), BeyondThePlaza);
    }
    Put(*ann, Json::Array{-2, 1.1, 0});
    Put(*bob, Json::Array{2, 1.1, 0});
    WaitForFewer(*bob, "Tiles/Solid", Tiles - 2);
    // Cy joins after tiles have gone, so his client has to learn of a floor that is already
    // broken.
    Client& late = Join("Cy");
    WaitForFewer(late, "Tiles/Solid", Tiles - 2);

    // With everyone fallen, the round ends by itself.
    for (Client* client : {ann, bob}) Put(*client, Json::Array{0, -5, -40});
    // Only ann and bob were dropped, so the round ends without waiting for Cy, who came in the
    // middle of it.
    late.WaitForObject("Victory");
    EXPECT_EQ(late.Read("Text.Text", {{"on", "WinText"}}), Json("Everyone is out!"));
    for (Client* client : {ann, bob, &late}) {
        client->WaitFor("Transform", Tiles, {{"on", "Tiles/Solid"}, {"count", true}});
        // Distance reads the client's own character, which has to exist in the new round first.
        client->Do("wait", OwnCharacter());
        EXPECT_LT(Distance(*client), BeyondThePlaza);
    }
}

TEST_F(Minigames, APortalTakesWhoWalksIntoTheEdgeOfItsRing) {
    ann = &Host("Ann", "Minigames");
    ann->WaitFor("Gamemode_Main.RoundInProgress", true);
    ann->Write("Gamemode_Main.RoundTimeEnabled", false);
    const Json centre = PlaceOf(*ann, "Balls/Portal");
    const double yaw = ann->Read("Transform.Euler.1", {{"on", "Balls/Portal"}}).AsDouble() * std::numbers::pi / 180;
    const double x = centre.Items().at(0).AsDouble(), z = centre.Items().at(2).AsDouble();
    // Straight at it, two metres to the side of its middle, where the ring meets the post.
    const double forwardX = std::sin(yaw), forwardZ = std::cos(yaw), side = 2;
    // Five metres before the portal and two to its side. At yaw 0 forward is (0, 1), so the start
    // is (x - 2, z - 5) and the aim (x - 2, z + 5): the path runs parallel to the portal's axis
    // and does not close in on its middle.
    const double startX = x - 5 * forwardX - side * forwardZ, startZ = z - 5 * forwardZ + side * forwardX;
    ann->Do("wait", OwnCharacter());
    Put(*ann, Json::Array{startX, 1.1, startZ});
    ann->Do("aim", {{"at", Json::Array{startX + 10 * forwardX, 1.6, startZ + 10 * forwardZ}}});
    // Held until the game has started, so the walk may take as long as it needs.
    ann->Hold("W");
    ann->WaitFor("MinigamesMainSystem.ActiveMinigame", static_cast<int>(Balls));
    ann->Release("W");
    EXPECT_GT(Distance(*ann), BeyondThePlaza);
}

TEST_F(Minigames, TheMastersChoppersAndLasersMoveAndKillOnAGuestsClient) {
    Gather();
    Watch(Choppers);
    ann->WaitFor("ChopperMovementAnimator.ChopperActiveNumber", 3);
    bob->Do("wait", {{"what", "Transform.LocalPosition.2"}, {"on", "Lane3/Chopper"}, {"below", 0}, {"timeout", 60}});
    EXPECT_LE(ann->Read("ChopperMovementAnimator.ChopperActiveNumber").AsDouble(), 3);

    Watch(Lasers);
    // Bob steps into the arena on his own client, and the master's count of characters falls from
    // 2 to 1.
    Put(*bob, PlaceOf(*bob, "Lasers/A9"));
    ann->WaitFor("PlayerHealth", 1, {{"count", true}});
    // Both ends in turn, first below -8 and then above 0, so a bar that stands still or moves one
    // way only does not pass.
    for (const auto& [side, place] : {std::pair{"below", -8}, {"above", 0}})
        bob->Do("wait", {{"what", "Transform.LocalPosition.2"}, {"on", "North/Bar"}, {side, place}, {"timeout", 60}});
}

TEST_F(Minigames, BallsRollOffAndAreRemovedForEveryone) {
    Gather();
    Watch(Balls);
    bob->Do("wait", {{"what", "DestroyTimeByTrigger"}});
    // Follows one ball by its view number. Others keep coming, so a count of all balls need not
    // reach zero while the game runs.
    const With first{{"VelmoraSyncView.ViewID",
                      bob->Read("VelmoraSyncView.ViewID", {{"where", With{{"DestroyTimeByTrigger", true}}}})}};
    bob->WaitFor("DestroyTimeByTrigger", 0, {{"where", first}, {"count", true}});
    bob->Do("wait", {{"what", "DestroyTimeByTrigger"}});
    NextRound();
    bob->WaitFor("DestroyTimeByTrigger", 0, {{"count", true}});
}

TEST_F(Minigames, ThePadCarriesOnePlayerAndOpensWhenThatOneIsGone) {
    Gather();
    Watch(Race);
    // A band for the height of the client's own model: about 6.5 once the pad has lifted a player,
    // about 2.4 for one it leaves standing.
    const auto height = [](double above, double below) {
        return Own({{"what", "Transform.Position.1"}, {"on", "ModelParent"}, {"above", above}, {"below", below}});
    };
    const Json pad = PlaceOf(*bob, "Pad");
    const Json onPad = Json::Array{pad.Items().at(0), 3.6, pad.Items().at(2)};
    Put(*bob, onPad);
    bob->Do("wait", height(6.4, 6.6));
    // Ann's client has to know that the pad is taken before she steps on it, or she might be
    // lifted as well.
    ann->WaitFor("TeleportOne.PlayerIn", true);
    EXPECT_FALSE(ann->Shows("Beacon"));
    Put(*ann, onPad);
    ann->Do("wait", height(2.3, 2.5));

    Put(*bob, Json::Array{0, -5, -40});
    bob->WaitForObject("Beacon");
}

TEST_F(Minigames, TheSpinnerCatchesWhoStandsStillAndTheClockEndsTheRound) {
    Client& solo = Host("Ann", "Minigames");
    solo.Do("wait", OwnCharacter());
    solo.Call("MinigamesMainSystem.StartMinigame", {{"with", static_cast<int>(Spinner)}});
    // Nobody moves her after the start, so the spinner reaches her where she was put.
    solo.WaitFor("PlayerHealth", 0, {{"count", true}});
    EXPECT_EQ(PlaceOf(solo, "Viewpoint"), PlaceOf(solo, "Spinner/Grandstand"));
    solo.Do("wait", OwnCharacter());
    solo.WaitFor("RotationAnimate.RotationNaw.1", 0);
    // Works because the round's time limit is still on here; Gather, which turns it off, was not
    // called.
    solo.Call("TimeUpdater.AddTime", {{"with", -70}});
    solo.WaitFor("Text.Text", "Time's up!", {{"on", "WinText"}, {"inactive", true}});
}

} // namespace
