/*
 * Plays whole rounds of the Murder, Mafia and Zombie modes on scripted clients, from the dealing
 * of roles to the verdict. Start fills a room and waits until every client has its role; Member
 * then finds clients by team, and the tests place them, let them act through keys, clicks or
 * direct hits, and check the result on the other clients. Start must run first, as it also builds
 * the platforms and keeps the round counter that AwaitNextRound compares with. Roles are dealt
 * anew each round, so players have to be looked up again after it.
 */
#include "support/HighPlatform.h"
#include "support/Scenario.h"

#include <cstdlib>

using namespace support;

namespace {

/// A room whose roles have been dealt. What happens close up happens on a platform high above the map.
class RoleMode : public Scenario {
protected:
    void Start(const std::string& mode, int players) {
        // Set before the first client is launched, so that all of them draw when pictures are
        // wanted.
        options.Drawing = pictures != nullptr;
        SetSpeed(2);
        Client& host = Host("Ann", mode);
        // The mode's component has to exist on the host before its settings can be written.
        host.WaitFor("Gamemode_Main", 1, {{"count", true}});
        host.Write("Gamemode_Main.MinimalPlayersForThisGamemode", players);
        host.Write("Gamemode_Main.RoundPrepareTime", 2);
        // Counts from 1 because the host is a player too: three players are Ann, Guest1 and
        // Guest2.
        for (int i = 1; i < players; ++i) Join("Guest" + std::to_string(i));
        for (Client& client : clients) {
            client.WaitFor("Gamemode_Main.RoundPrepareEnded", true);
            // Each client gets a platform of its own, and the tests place players on it right
            // after Start.
            BuildPlatform(client);
        }
        roundsLeft = host.Read("Gamemode_Main.RoundsOnMap");
    }

    // The index goes down only on a client of that team, thanks to the short circuit. With teams
    // 1, 0, 0, Member(0, 1) passes over the first client, lowers the index to 0 at the second and
    // returns the third.
    Client& Member(int team, int index = 0) {
        for (Client& client : clients)
            if (client.Read("PlayerOnServer_Main.TeamID", Own()) == team && index-- == 0) return client;
        throw std::runtime_error("Too few players in team " + std::to_string(team));
    }

    /// With SCREENSHOTS set to a folder, a run leaves pictures there.
    void Picture(Client& client, const std::string& name) const {
        // Returns before the pause, so a run without pictures loses no time.
        if (!pictures) return;
        client.Do("wait", {{"seconds", 0.7}});
        client.Do("screenshot", {{"to", std::string(pictures) + "/" + name + ".png"}});
    }

    void ExpectVictory(const std::string& text) {
        for (Client& client : clients) client.WaitFor("Text.Text", text, {{"on", "WinText"}});
    }

    /// After a victory, until the roles have been dealt again.
    void AwaitNextRound() {
        // The counter has to fall first: RoundPrepareEnded is still true from the old round and
        // would end the second wait at once. Since roundsLeft stays as Start read it, this marks
        // the first new round after Start.
        for (Client& client : clients) {
            client.Do("wait", {{"what", "Gamemode_Main.RoundsOnMap"}, {"below", roundsLeft}});
            client.WaitFor("Gamemode_Main.RoundPrepareEnded", true);
        }
    }

    // The hit comes from the killer's client and so counts as his. 900 is more than the 500 that a
    // zombie has, the highest health here.
    static void Kill(Client& killer, Client& victim) {
        killer.Do("hit", Of(victim, {{"what", "PlayerHealth"}, {"damage", 900}}));
    }
    // Keys count from 1 and inventory slots from 0: key 2 draws what lies in Items.1.
    static void Draw(Client& client, const std::string& key, const std::string& weapon) {
        client.Press("Alpha" + key);
        client.WaitFor("WeaponController.Held", weapon, Own());
    }
    static void Buy(Client& client, const std::string& offer, int creditsLeft) {
        client.WaitForObject("ShopKey");
        client.Press("B");
        client.Click(offer);
        client.Click("Deal/Buy");
        // The credits show that the purchase went through before the shop is closed; creditsLeft
        // is what remains, not the price.
        client.WaitFor("InGameShopBase.Credits", creditsLeft);
        client.Click("CloseShop");
    }
    /// Presses the key until it has its effect, since what is aimed at may still be settling.
    static void PressUntil(Client& client, const std::string& key, const std::string& what, const Json& value,
                           const With& selection = {}) {
        // Reads before each press, so a key that has already worked is not pressed again. Forty
        // tries with pauses of 0.2 seconds make about 8 seconds.
        for (int tries = 0; tries < 40 && !(client.Read(what, selection) == value); ++tries) {
            client.Press(key);
            client.Do("wait", {{"seconds", 0.2}});
        }
        // Gives the last press time to take effect, and fails the test if it does not.
        client.WaitFor(what, value, selection);
    }

    Json roundsLeft;
    // Null without the variable, which turns off both the drawing and the pictures.
    const char* pictures = std::getenv("SCREENSHOTS");
};

class Murder : public RoleMode {};
class Zombie : public RoleMode {
protected:
    Client& StartAndFindZombie() {
        Start("ZombieMode", 3);
        return FindZombie();
    }
    // Waits until every client knows of exactly one character with 500 health, so that the role
    // has arrived everywhere before anyone is looked up by team.
    Client& FindZombie() {
        for (Client& client : clients)
            client.WaitFor("PlayerHealth", 1, {{"where", With{{"PlayerHealth.MaxHealth", 500}}}, {"count", true}});
        Client& zombie = Member(1);
        zombie.WaitFor("PlayerHealth.MaxHealth", 500, Own());
        return zombie;
    }
};
class Mafia : public RoleMode {};

} // namespace

TEST_F(Murder, TheThirdClueGivesTheGunAndTheBystandersWin) {
    Start("Murder", 3);
    Client &murderer = Member(1), &finder = Member(0);
    EXPECT_EQ(finder.Count("ItemDataWeapon"), 0);
    EXPECT_EQ(finder.Read("InventoryMilitary.Items.3.Empty", Own()), true);
    Picture(finder, "bystander");
    Stand(finder, 0, 0);
    for (int found = 1; found <= 3; ++found) {
        // Checked at the start of each pass, so neither the first nor the second clue may give the
        // gun.
        EXPECT_EQ(finder.Read("InventoryMilitary.Items.1.Empty", Own()), true);
        const Json views =
            finder.Read("VelmoraSyncView.ViewID", {{"where", With{{"ClueController", true}}}, {"all", true}});
        // The view number names the same clue on every client, which a position in a list would
        // not.
        const With clue{{"VelmoraSyncView.ViewID", views.Items().at(2)}};
        // Brings the clue to the finder, 1.6 metres in front of him, instead of walking him across
        // the map.
        finder.Do("move", {{"what", "ClueController"}, {"where", clue}, {"to", At(0, 1.2, 1.6)}});
        finder.Do("aim", {{"at", At(0, 1.2, 1.6)}});
        finder.WaitForObject("PickUp/Plate");
        if (found == 2) Picture(finder, "clue");
        finder.Press("E");
        for (Client& client : clients) {
            client.WaitFor("ClueController", 0, {{"where", clue}, {"count", true}});
            // The count returns to 5 after the pick-up, so another clue has taken the place of the
            // one collected.
            client.WaitFor("ClueController", 5, {{"count", true}});
        }
    }
    Draw(finder, "2", "1914");

    Stand(murderer, 0, 4);
    finder.Do("aim", {{"at", At(0, 1, 4)}});
    // Holds the shot until the finder's client has the murderer in its sights, under his alias and
    // not his name.
    finder.WaitFor("Text.Text", murderer.Read("PlayerOnServer_Murder.Alias", Own()), {{"on", "Target/Name"}});
    finder.Press("Mouse0");
    ExpectVictory("The bystanders win");
}

TEST_F(Murder, ShootingABystanderCostsTheGun) {
    Start("Murder", 3);
    Client &shooter = Member(0), &victim = Member(0, 1);
    Stand(shooter, 0, 0);
    Stand(victim, 0, 4);
    // Three clues are what the gun costs; handing them over directly skips the search that the
    // test above covers.
    for (int clue = 0; clue < 3; ++clue) shooter.Call("MurderClueController.AddClue", Own());
    Draw(shooter, "2", "1914");
    shooter.Do("aim", {{"at", At(0, 1, 4)}});
    shooter.WaitForObject("Target/Name");
    shooter.Press("Mouse0");
    shooter.WaitFor("InventoryMilitary.Items.1.Name", "NoneWeapon", Own());
    // Seen from the victim's client: the lost gun now lies on the map for others.
    victim.WaitFor("ItemDataWeapon", 1, {{"count", true}});
}

TEST_F(Murder, TheMurdererIsArmedAndWinsAlone) {
    Start("Murder", 3);
    Client& murderer = Member(1);
    Draw(murderer, "2", "Crowbar");
    Picture(murderer, "murderer");
    // The first victim still counts as a member of team 0 after his death, so index 1 finds the
    // second.
    for (int i : {0, 1}) Kill(murderer, Member(0, i));
    ExpectVictory("The murderer wins");

    AwaitNextRound();
    // Looked up again, since another player may be the murderer now.
    Draw(Member(1), "2", "Crowbar");
    for (int i : {0, 1}) EXPECT_EQ(Member(0, i).Read("InventoryMilitary.Items.3.Empty", Own()), true);
    for (Client& client : clients) client.WaitFor("ClueController", 5, {{"count", true}});
}

// Team 0 holds the innocents, 1 the traitor and 2 the detective; four players make two innocents
// and one of each other role.
TEST_F(Mafia, ABodyIsIdentifiedAndItsTraceLeadsToTheTraitor) {
    Start("Mafia", 4);
    Client &traitor = Member(1), &detective = Member(2), &victim = Member(0), &witness = Member(0, 1);
    EXPECT_FALSE(witness.Shows("ShopKey"));
    Stand(victim, 0, 0);
    Stand(detective, 0.9, -0.4);
    Stand(witness, 5, 0);
    Stand(traitor, 5, 4);
    witness.Do("aim", {{"at", At(5, 1, 4)}});
    witness.WaitFor("Text.Text", traitor.Read("Virtual.GetMyName"), {{"on", "Target/Name"}});
    // The traitor appears in the colour of team 0, so that an innocent cannot tell him by his
    // name.
    EXPECT_EQ(witness.Read("Text.Color", {{"on", "Target/Name"}}), witness.Read("Gamemode_Main.Teams.0.color"));
    EXPECT_FALSE(witness.Shows("AllyMark"));

    Kill(traitor, victim);
    detective.WaitFor("DeadPlayer_Info.hasDNA", true);
    detective.Do("aim", {{"at", At(0, 0.3, -0.3)}});
    // The body may still be falling into place, so one press could miss it.
    PressUntil(detective, "E", "UI_DeadPlayerInfo.MenuActive", true);
    detective.WaitFor("Text.Text", "This was an innocent.", {{"on", "Explanation"}});
    Picture(detective, "body");
    // One player's look at the body identifies it for everyone.
    for (Client& client : clients) client.WaitFor("DeadPlayer_Info.Body_Identified", true);
    detective.Press("Escape");
    detective.WaitFor("UI_DeadPlayerInfo.MenuActive", false);
    EXPECT_EQ(detective.Read("CurrentMenu.theMenu"), "Game") << "Escape opened the menu too";

    // From close by, the click would open the body screen again.
    Stand(detective, 3, -0.4);
    detective.Do("aim", {{"at", At(0, 0.3, -0.3)}});
    Draw(detective, "4", "DNAScanner");
    PressUntil(detective, "Mouse0", "WeaponDNAWorker.hasDNA", true);
    EXPECT_EQ(detective.Read("WeaponDNAWorker.LastDNA.AttackerPlayerID"),
              traitor.Read("PlayerOnServer_Main.PlayerID", Own()));
    // Turns towards the traitor at (5, 4), because the mark shows only when its place is in view.
    detective.Do("aim", {{"at", At(6, 1, 4)}});
    detective.WaitForObject("DnaMark(Clone)");
    Picture(detective, "detective");

    const std::string karma = "SaveController.Data.Profile.karma";
    const double before = witness.Read(karma).AsDouble();
    // An innocent who hurts the detective pays with karma. 50 damage leaves the detective alive
    // for the kill below.
    witness.Do("hit", Of(detective, {{"what", "PlayerHealth"}, {"damage", 50}}));
    witness.Do("wait", {{"what", karma}, {"below", before - 0.5}});

    Kill(detective, traitor);
    ExpectVictory("The innocents win");
    EXPECT_EQ(detective.Read("SaveController.Data.Stats.DetectiveVictoryCount"), 1) << "he wins with the innocents";
    EXPECT_EQ(traitor.Read("SaveController.Data.Stats.TraitorVictoryCount"), 0);
}

TEST_F(Mafia, TheRightWireDefusesAndAWrongOneWinsItForTheTraitors) {
    Start("Mafia", 3);
    Client &traitor = Member(1), &cutter = Member(0);
    Stand(traitor, 0, -1.2);
    Stand(cutter, 0, 0.8);
    Stand(Member(0, 1), 3, 0);
    const auto cut = [&](int offset) {
        // Read from the traitor's client at each cut, as the second bomb has a wire of its own.
        // Offset 0 is the right wire and 1 a wrong one: with wire 2, (2 + 1) % 3 gives Wire0.
        const int wire = static_cast<int>(traitor.Read("BombController.myWire").AsDouble());
        cutter.Click("Wire" + std::to_string((wire + offset) % 3));
    };
    const auto plant = [&](int creditsLeft) {
        Buy(traitor, "BuyBomb", creditsLeft);
        Draw(traitor, "4", "Bomb");
        Picture(traitor, "traitor");
        traitor.Do("aim", {{"at", At(0, 0, 0)}});
        traitor.Press("Mouse0");
        // A running timer on the cutter's client shows that the bomb has reached him; only then
        // can he open it.
        cutter.Do("wait", {{"what", "BombController.Timer"}, {"above", 1}});
        cutter.Do("aim", {{"at", At(0, 0.2, 0)}});
        PressUntil(cutter, "E", "UI_BombUnplant.MenuActive", true);
    };

    plant(1);
    Picture(cutter, "wires");
    cutter.Press("Escape");
    cutter.WaitFor("UI_BombUnplant.MenuActive", false);
    EXPECT_EQ(cutter.Read("CurrentMenu.theMenu"), "Game") << "Escape opened the menu too";
    PressUntil(cutter, "E", "UI_BombUnplant.MenuActive", true);
    // The innocents get no marker for the bomb on their screen.
    EXPECT_EQ(cutter.Count("UI_BombOnMap"), 0);
    cut(0);
    cutter.WaitForObject("DefusedBomb(Clone)");
    EXPECT_EQ(cutter.Read("PlayerHealth.Health", Own()), 100);

    plant(0);
    // Sixty metres off, the traitor outlives the blast, which has to take just the two innocents
    // near the bomb.
    Stand(traitor, 0, -60);
    // Lets the others hear of his new place before the bomb goes off.
    traitor.Do("wait", {{"seconds", 0.3}});
    cut(1);
    ExpectVictory("The traitors win");
}

TEST_F(Mafia, ADisguiseHidesTheNameAndAFuseRunsOut) {
    Start("Mafia", 3);
    Client &traitor = Member(1), &witness = Member(0);
    Stand(traitor, 0, -1.2);
    Stand(witness, 0, 2);
    Stand(Member(0, 1), 3, 0);
    witness.Do("aim", {{"at", At(0, 1, -1.2)}});
    // The name has to show first, or its absence after the purchase would prove nothing.
    witness.WaitForObject("Target/Name");
    Buy(traitor, "BuyDisguise", 1);
    witness.WaitFor("Transform", 0, {{"on", "Target/Name"}, {"count", true}});

    Buy(traitor, "BuyBomb", 0);
    Draw(traitor, "4", "Bomb");
    traitor.WaitForObject("Fuse");
    // Z changes the fuse with each press, and PressUntil stops at the press that shows 0:30.
    PressUntil(traitor, "Z", "Text.Text", "0:30", {{"on", "FuseTime"}});
    traitor.Do("aim", {{"at", At(0, 0, 0)}});
    traitor.Press("Mouse0");
    // At most 30 seconds on the witness's client, so the chosen fuse went with the bomb.
    witness.Do("wait", {{"what", "BombController.Timer"}, {"above", 1}, {"below", 31}});
    Stand(traitor, 0, -60);
    // Faster only now, when the aiming is done and nothing is left but to wait for the fuse.
    SetSpeed(5);
    witness.WaitFor("BombController", 0, {{"count", true}});
    // Finds the verdict on a hidden text too, where ExpectVictory needs it to be showing.
    witness.WaitFor("Text.Text", "The traitors win", {{"on", "WinText"}, {"inactive", true}});
}

TEST_F(Mafia, TheJammerSilencesTheChatAndATraceLeadsToTheKillersBody) {
    Start("Mafia", 4);
    Client &traitor = Member(1), &detective = Member(2), &victim = Member(0), &killer = Member(0, 1);
    Buy(traitor, "BuyJammer", 0);
    detective.WaitFor("ChatControl.MuteActive", true);

    Stand(victim, 0, 0);
    // Far from the first body, so the two bodies and the directions to them cannot be confused.
    Stand(killer, 30, 0);
    Stand(detective, 3, -0.4);
    Draw(detective, "4", "DNAScanner");
    Kill(killer, victim);
    detective.WaitFor("DeadPlayer_Info.hasDNA", true);
    Kill(traitor, killer);
    // Both bodies must have reached the detective before he takes the trace, which then leads to a
    // dead man.
    detective.WaitFor("DeadPlayer_Info", 2, {{"count", true}});
    detective.Do("aim", {{"at", At(0, 0.3, -0.3)}});
    PressUntil(detective, "Mouse0", "WeaponDNAWorker.hasDNA", true);
    EXPECT_FALSE(detective.Shows("DnaMark(Clone)")) << "the body lies behind";
    // From (3, -0.4) the first body lies one way and the killer's, at (30, 0), the other; turning
    // round brings the mark into view.
    detective.Do("aim", {{"at", At(30, 0, 0)}});
    detective.WaitForObject("DnaMark(Clone)");
}

TEST_F(Mafia, TheShopSellsArmourOnceARadarAndAStationThatHeals) {
    Start("Mafia", 4);
    Client &traitor = Member(1), &detective = Member(2);
    Buy(traitor, "BuyArmor", 1);
    // Armour is still the selected offer, so this tries to buy it a second time; the credit stays
    // at 1.
    traitor.Call("InGameShopBase.BuySelectedItem");
    EXPECT_EQ(traitor.Read("InGameShopBase.Credits"), 1);
    Member(0).Do("hit", Of(traitor, {{"what", "PlayerHealth"}, {"damage", 50}}));
    // Without armour 50 damage would leave 50 of 100. Between 64 and 73 means that about a third
    // was taken off the hit.
    traitor.Do("wait", Own({{"what", "PlayerHealth.Health"}, {"above", 64}, {"below", 73}}));
    traitor.Press("B");
    traitor.Click("BuyRadar");
    Picture(traitor, "shop");
    traitor.Click("Deal/Buy");
    traitor.Click("CloseShop");
    // One blip for each of the other three players, counting those that are not displayed at the
    // moment.
    traitor.WaitFor("Transform", 3, {{"on", "Blip(Clone)"}, {"inactive", true}, {"count", true}});

    Stand(detective, 0, 0);
    Buy(detective, "BuyStation", 1);
    Draw(detective, "5", "Healstation");
    detective.Press("Q");
    traitor.WaitFor("HealstationController.HealthPersent", 100);
    // The detective has to be hurt, or there would be nothing for the station to heal.
    traitor.Do("hit", Of(detective, {{"what", "PlayerHealth"}, {"damage", 20}}));
    detective.Do("wait", Own({{"what", "PlayerHealth.Health"}, {"below", 99}}));
    detective.Do("move", {{"what", "HealstationController"}, {"to", At(0, 0.31, 1.2)}});
    detective.Do("aim", {{"at", At(0, 0.4, 1.2)}});
    detective.Hold("E");
    detective.WaitFor("PlayerHealth.Health", 100, Own());
    // Healing uses up the station's charge, and the traitor's client sees it fall too.
    traitor.Do("wait", {{"what", "HealstationController.HealthPersent"}, {"below", 95}});
    Picture(detective, "station");
}

TEST_F(Mafia, EscapeClosesTheTopmostScreenAndNothingElse) {
    Start("Mafia", 3);
    Client& traitor = Member(1);
    const auto escapeTo = [&](const std::string& menu) {
        traitor.Press("Escape");
        traitor.WaitFor("CurrentMenu.theMenu", menu);
    };
    // From a screen of the match, Escape goes to the menu; from the menu, back to the game.
    traitor.WaitForObject("ShopKey");
    traitor.Press("B");
    traitor.WaitForObject("ShopScreen");
    escapeTo("Menu");
    EXPECT_FALSE(traitor.Shows("ShopScreen"));
    EXPECT_TRUE(traitor.Shows("Pause")) << "the key that closed the shop closed the menu it opened";
    for (const std::string screen : {"Pause/Scores", "KickPlayer"}) {
        // Names the screen in a failure, as both passes run the same checks.
        SCOPED_TRACE(screen);
        traitor.Click(screen);
        traitor.WaitFor("Transform", 0, {{"on", "Pause"}, {"count", true}});
        escapeTo("Menu");
        EXPECT_FALSE(traitor.Shows("Board"));
        EXPECT_FALSE(traitor.Shows("KickMenu"));
        EXPECT_TRUE(traitor.Shows("Pause"));
    }

    traitor.Click("Pause/Leave");
    traitor.WaitForObject("LeaveQuestion");
    // Not through escapeTo: the menu is "Menu" before and after, so its wait would pass at once.
    // The question's disappearance is what shows that the key worked.
    traitor.Press("Escape");
    traitor.WaitFor("Transform", 0, {{"on", "LeaveQuestion"}, {"count", true}});
    EXPECT_EQ(traitor.Read("CurrentMenu.theMenu"), "Menu") << "the question took the pause menu with it";
    EXPECT_TRUE(traitor.Shows("Pause"));
    escapeTo("Game");
    // Neither the question nor the way back has taken the player out of the room.
    EXPECT_EQ(traitor.Read("Virtual.onServer"), true);
}

TEST_F(Zombie, TheZombieHasOnlyItsClubAndWinsWhenAllSurvivorsAreDown) {
    Client& zombie = StartAndFindZombie();
    zombie.WaitFor("WeaponController.Held", "Crowbar", Own());
    EXPECT_EQ(zombie.Read("InventoryMilitary.Items.0.Empty", Own()), true);
    Picture(zombie, "zombie");
    // Survivors come back on their own beat, so one may rise before the next check.
    for (int tries = 0; tries < 40 && zombie.Read("Gamemode_Main.RoundInProgress") == true; ++tries) {
        // Both fall in the same pass, since the round ends only when no survivor is standing.
        for (int i : {0, 1}) Member(0, i).Call("PlayerOnServer_Main.KillMyPlayer", Own());
        zombie.Do("wait", {{"seconds", 0.3}});
    }
    ExpectVictory("The zombies win");
}

TEST_F(Zombie, TheSurvivorsWinByOutlastingTheClock) {
    Client &zombie = StartAndFindZombie(), &survivor = Member(0);
    survivor.WaitFor("WeaponController.Held", "AMM", Own());
    survivor.WaitFor("PlayerHealth.MaxHealth", 500, Of(zombie));
    Picture(survivor, "survivor");
    zombie.Call("TimeUpdater.AddTime", {{"with", -1000}});
    ExpectVictory("The survivors win");

    AwaitNextRound();
    // The zombie may be another player now, so both roles are looked up afresh; the rest must be
    // back at 100 health.
    FindZombie().WaitFor("WeaponController.Held", "Crowbar", Own());
    for (int i : {0, 1}) Member(0, i).WaitFor("PlayerHealth.MaxHealth", 100, Own());
}

TEST_F(Murder, TheChatNamesPlayersByTheirAliases) {
    Start("Murder", 3);
    // The host reads and the last guest to join, Guest2, speaks, so the alias has to cross the
    // network.
    Client &asker = clients.back(), &reader = clients.front();
    const std::string alias = asker.Read("PlayerOnServer_Murder.Alias", Own()).AsString();
    // With an empty alias the expected line would shrink to " wants a new map" and name nobody.
    ASSERT_FALSE(alias.empty());
    asker.Say("/rtv");
    reader.WaitForChatLine(alias + " wants a new map");
    asker.Say("it was not me");
    reader.WaitForChatLine("it was not me");
    // Takes in every chat line, hidden ones too, so the real name cannot go unnoticed in one that
    // has faded.
    const std::string lines =
        reader.Read("Text.Text", {{"on", "Lines/Words"}, {"all", true}, {"inactive", true}}).Dump();
    EXPECT_THAT(lines, testing::Not(testing::HasSubstr("Guest2 wants")));
}
