/*
 * Drives two or three game clients through free-for-all rounds and checks what each sees of
 * weapons, damage, drops, deaths and rounds. Enter brings a client onto the platform and returns
 * once it holds its AMM, so a test can act on it at once. From there the tests alternate an input
 * or a direct write with a wait on the state that should follow, often in another client.
 * Conditions made with Own select the reading client's own player, those made with Of another
 * client's player as the reader has it. Face has to come before Shoot wherever a hit is expected,
 * because Shoot does not aim.
 */
#include "support/HighPlatform.h"
#include "support/Scenario.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <algorithm>

using namespace support;

namespace {

/// The players meet on a platform high above the map, so that no scenery is in the way.
class FreeForAll : public Scenario {
protected:
    FreeForAll() { SetSpeed(2); }

    // Hands back the client it was given, so that a test can wrap Host or Join in the call and
    // bind the result.
    static Client& Enter(Client& client, double x, double z) {
        BuildPlatform(client);
        client.WaitFor("Gamemode_Main.RoundInProgress", true);
        StandArmed(client, x, z);
        return client;
    }
    // The wait for the weapon comes before the move. After a respawn it is also what holds the
    // test until the player is armed again.
    static void StandArmed(Client& client, double x, double z) {
        Holds(client, "AMM");
        Stand(client, x, z);
    }
    // Waits instead of reading once, since a weapon change follows its key press with a delay.
    static void Holds(Client& client, const std::string& weapon) {
        client.WaitFor("WeaponController.Held", weapon, Own());
    }
    /// Waits for that many hits; each may be rolled a fifth weaker than its damage.
    static void Suffers(Client& client, int hits, double damage) {
        // The count comes first, so that the entries 0 to hits - 1 exist when they are read. It
        // has to equal hits, so a hit too few fails here.
        client.WaitFor("PlayerHealth.LastAttackers.size", hits, Own());
        for (int i = 0; i < hits; ++i) {
            const Json dealt = client.Read("PlayerHealth.LastAttackers." + std::to_string(i) + ".DMG", Own());
            // The band runs from 0.8 of the damage less 1 up to the damage plus 1. For 26 that is
            // 23.4 give or take 3.6, so 19.8 to 27.
            EXPECT_NEAR(dealt.AsDouble(), damage * 0.9, damage * 0.1 + 1);
        }
    }
    // The member begins with the index of the slot: the tests find the main weapon under 0, the
    // 1914 under 1 and the grenades under 2.
    static void Slot(Client& client, const std::string& member, const Json& value) {
        client.WaitFor("InventoryMilitary.Items." + member, value, Own());
    }

    /// Waits until the shooter sees the target where it stands, and turns to it.
    static void Face(Client& shooter, Client& target, double x, double z) {
        // The position is read in the shooter's client, which learns of the target's move later
        // than the target does. Each axis has a window from 1.3 below the place to 0.3 above it,
        // so z = 8 accepts 6.7 to 8.3.
        for (const auto& [axis, place] : {std::pair{"0", x}, {"1", PlatformHeight + 1}, {"2", z}})
            shooter.Do("wait", Of(target, {{"what", std::string("Transform.Position.") + axis},
                                           {"on", "ModelParent"},
                                           {"above", place - 1.3},
                                           {"below", place + 0.3}}));
        shooter.Do("aim", {{"at", At(x, 1, z)}});
        // Returning only after the crosshair has reacted keeps the next shot from being fired
        // while the view still turns.
        shooter.WaitFor("CrosshairController.LastCrosshairColor", 1, Own());
    }
    // Waiting for the cool-down first lets loops call this back to back and count one round for
    // each press.
    static void Shoot(Client& client) {
        client.WaitFor("WeaponGunBase.IsCooledDown", true, Own());
        client.Press("Mouse0");
    }

    /// Fetches one of the map's weapons to the player's feet, and takes it with the use key.
    static void Take(Client& client, const std::string& weapon, double x, double z) {
        // Both conditions are needed to pick a weapon by name among the items. It is put one unit
        // beside x, so callers pass the place where the player stands, or shift x to put the item
        // further off.
        const With item{{"ItemDataWeapon.OverrideItem.Name", weapon}, {"ItemDataWeapon.Token", "Weapon"}};
        client.Do("move", {{"what", "ItemDataWeapon"}, {"where", item}, {"to", At(x + 1, 0.08, z)}});
        client.Do("aim", {{"at", At(x + 1, 0.08, z)}});
        // The plate shows that the item is in view and in reach; the key is pressed only after
        // that.
        client.WaitForObject("PickUp/Plate");
        client.Press("E");
    }
    // Expects the player at 0, 0 with the main weapon in hand. The old weapon is thrown towards
    // negative x, away from the spot at x = 1 where Take lays the new one, and the 1914 in hand
    // shows that the main slot is free.
    static void SwapMain(Client& client, const std::string& weapon) {
        client.Do("aim", {{"at", At(-50, 1, 0)}});
        client.Press("Q");
        Holds(client, "1914");
        Take(client, weapon, 0, 0);
        Holds(client, weapon);
    }
};

TEST_F(FreeForAll, AReloadHintShowsOnlyWithAWeaponThatReloads) {
    OverrideContent("prefabs/weapons/Player_FFA.json", R"({"extends": "ArmedPlayer",
        "SetActiveByNeedReload": {"WeaponController": "^", "go": "NeedsReload"}, "children": [{"name": "NeedsReload"}]})");
    Client& ann = Enter(Host("Ann", "FFA"), 0, 0);
    ann.WaitForObject("NeedsReload");
    ann.Press("Alpha3");
    Holds(ann, "Crowbar");
    // The count covers active objects only, so 0 means that the hint is switched off. The wait
    // after Alpha2 finds it again.
    ann.WaitFor("Transform", 0, {{"on", "NeedsReload"}, {"count", true}});
    ann.Press("Alpha2");
    ann.WaitForObject("NeedsReload");
}

TEST_F(FreeForAll, ShotsHitButNotThroughAWallAndAnEmptyGunClicksUntilReloaded) {
    Client& ann = Enter(Host("Ann", "FFA"), 0, 0);
    Client& bob = Enter(Join("Bob"), 0, 8);
    ann.Press("Alpha2");
    Holds(ann, "1914");
    bob.WaitFor("WeaponController.Held", "1914", Of(ann));
    Face(ann, bob, 0, 8);

    // The box spans z = 2.5 to 5.5, between ann at 0 and bob at 8. It is spawned after Face, whose
    // crosshair check needs a clear line to bob.
    ann.Do("spawn", {{"object", With{{"name", "Obstacle"},
                                     {"tag", "Metal"},
                                     {"position", At(0, 1, 4)},
                                     {"BoxCollider", With{{"Size", 3}}}}}});
    Shoot(ann);
    // The first shot must have struck the box before the box is removed, or it could still reach
    // bob and spoil the count of one hit.
    ann.Do("wait", {{"log", "ImpactMetal"}});
    ann.Call("Transform.Destroy", {{"on", "Obstacle"}});
    Shoot(ann);
    Suffers(bob, 1, 26);

    // Turns away from bob, so that the shots that empty the gun do not hit him.
    ann.Do("aim", {{"at", At(50, 30, 0)}});
    // Two of the 8 rounds are already spent, so the first shot here leaves 5 and the sixth leaves
    // 0. That makes the 8 plays that bob's client counts.
    for (int left = 5; left >= 0; --left) {
        Shoot(ann);
        Slot(ann, "1.AmmoIN", left);
    }
    const With gun = Of(ann, {{"on", "1914_First(Clone)"}});
    bob.WaitFor("AudioSource.PlayCount", 8, gun);
    EXPECT_EQ(bob.Read("AudioSource.LastPlayed", gun), Json("ShotPistol"));
    // A ninth press on the empty gun, which bob must hear as a click and not as a shot.
    Shoot(ann);
    bob.WaitFor("AudioSource.LastPlayed", "DryClick", gun);

    ann.Press("R");
    bob.WaitFor("InventoryMilitary.Items.1.AmmoHas", 32, Of(ann));
    ann.WaitFor("Text.Text", "8/32", Own({{"on", "Rounds"}}));
    ann.Do("move", {{"on", "1914_Ammo(Clone)"}, {"to", At(1, 0.2, 0)}});
    // The fetched ammunition raises the reserve from 32 to 40.
    Slot(ann, "1.AmmoHas", 40);
}

TEST_F(FreeForAll, TheShotgunFiresPelletsAndLoadsShellByShellAndTheCrowbarKills) {
    Client& ann = Enter(Host("Ann", "FFA"), 0, 0);
    Client& bob = Enter(Join("Bob"), 0, 2);
    SwapMain(ann, "PumpShotgun");
    // Eight pellets of 13 take at most 104, so bob survives the shot with at least 1. If each is
    // rolled a fifth weaker they take 83.2 and leave 21.8, which the crowbar still has to take.
    bob.Do("write", Own({{"what", "PlayerHealth.Health"}, {"value", 105}}));
    Face(ann, bob, 0, 2);
    Shoot(ann);
    Suffers(bob, 8, 13);
    Slot(ann, "0.AmmoIN", 5);

    ann.Press("R");
    // One shell moves from the reserve into the gun: 5 becomes 6, and 23 remain.
    Slot(ann, "0.AmmoIN", 6);
    Slot(ann, "0.AmmoHas", 23);
    ann.WaitFor("WeaponController.ReloadingNaw", false, Own());

    ann.Press("Alpha3");
    Holds(ann, "Crowbar");
    // Ann still faces bob from the shot before, 2 units away, so the blow needs no new aim.
    Shoot(ann);
    ann.WaitFor("DeadPlayer_Info.LastUser.Weapon", "Crowbar");
}

TEST_F(FreeForAll, FlameIgnitesAndAGrenadeHurtsLessFurtherAway) {
    // It goes off where it leaves the hand, so that the distances are known.
    OverrideContent("prefabs/ThrownGrenade.json", R"({"VelmoraSyncView": {}, "RigidBody": {}, "GrenadeEXPBase": {
        "RView": ".", "tr": ".", "go": ".", "ExplosionAtOnce": true, "GrenadeName": "GrenadeExplosive",
        "ExplosionPrefab": "GrenadeBlast", "DMGArround": 20, "Radius": 10}})");
    Client& ann = Enter(Host("Ann", "FFA"), 0, 0);
    Client& bob = Enter(Join("Bob"), 0, 5);
    Take(ann, "GrenadeExplosive", 0, 0);
    Slot(ann, "2.Empty", false);
    ann.Press("Alpha3");
    Holds(ann, "GrenadeExplosive");
    Face(ann, bob, 0, 5);
    // Waiting for the count after each throw keeps the two grenades apart: the first leaves 1, the
    // second 0.
    for (const int left : {1, 0}) {
        Shoot(ann);
        Slot(ann, "2.AmmoHas", left);
    }
    // Bob stands 5 units off, half the radius, and ann next to the blast. The accepted bands, 7.4
    // to 11.5 for him and 13.96 to 19.7 for her, do not overlap, so damage that ignored distance
    // would fail one of them.
    Suffers(bob, 2, 10.5);
    Suffers(ann, 2, 18.7);
    bob.WaitFor("InventoryMilitary.Items.2.Empty", true, Of(ann));

    // No key is pressed before this: with the last grenade gone the game itself changes to the
    // 1914. SwapMain drops what is in hand, so the AMM has to be taken up first.
    Holds(ann, "1914");
    ann.Press("Alpha1");
    Holds(ann, "AMM");
    SwapMain(ann, "Flamethrower");
    Face(ann, bob, 0, 5);
    ann.Hold("Mouse0");
    bob.WaitFor("PlayerHealth.PlayerFire_Active", true, Own());
}

TEST_F(FreeForAll, ADropKeepsItsAmmunitionAndSkinAndALateJoinerSeesEveryHand) {
    Client& ann = Enter(Host("Ann", "FFA"), 0, 0);
    Client& bob = Enter(Join("Bob"), 0, 20);
    // The skin is written to the item on the map before ann takes it, so it has to pass through
    // her inventory to reach the drop that bob sees.
    ann.Do(
        "write",
        {{"what", "ItemDataWeapon.OverrideItem"}, {"on", "Scout_Drop(Clone)"}, {"value", With{{"SkinName", "Neon"}}}});
    SwapMain(ann, "Scout");
    Shoot(ann);
    // One shot makes the magazine differ from an unused one, so the 4 that bob finds later can
    // only have come with the drop.
    Slot(ann, "0.AmmoIN", 4);
    ann.Press("Q");
    Holds(ann, "1914");

    bob.WaitFor("ItemDataWeapon.OverrideItem.SkinName", "Neon", {{"on", "Scout_Drop(Clone)"}});
    bob.Press("Q");
    Holds(bob, "1914");
    Take(bob, "Scout", 0, 20);
    Holds(bob, "Scout");
    Slot(bob, "0.AmmoIN", 4);
    // The item that bob took must vanish from ann's client as well, or it could be taken twice.
    ann.Do("wait", {{"what", "ItemDataWeapon"}, {"on", "Scout_Drop(Clone)"}, {"count", true}, {"is", 0}});

    // Alpha2 gives the 1914 while ann has a main weapon. Her main slot is empty now, and the same
    // key brings the Crowbar.
    ann.Press("Alpha2");
    Holds(ann, "Crowbar");
    // Cat joins after every change of weapon and skin, so she can only know them from the state
    // handed to a newcomer.
    Client& cat = Join("Cat");
    cat.WaitFor("WeaponController.Held", "Crowbar", Of(ann));
    cat.WaitFor("WeaponController.Held", "Scout", Of(bob));
    cat.WaitFor("SkinHelper.LastSkin", "Scout_Neon", Of(bob, {{"on", "RifleCenter/Scout_Third(Clone)"}}));
}

TEST_F(FreeForAll, TheHeldGunIsInTheRightHandInEveryView) {
    Client& ann = Enter(Host("Ann", "FFA"), 0, 0);
    Client& bob = Enter(Join("Bob"), 0, 20);
    bob.WaitFor("WeaponController.Held", "AMM", Of(ann));
    const std::string gun = "RifleCenter/AMM_Third(Clone)";
    const auto read = [](Client& viewer, const With& whose, const std::string& what, const std::string& on) {
        const Json value = viewer.Read("Transform." + what, Where(whose, {{"on", on}}));
        return glm::dvec3(value.Items().at(0).AsDouble(), value.Items().at(1).AsDouble(),
                          value.Items().at(2).AsDouble());
    };
    const auto expectInHand = [&](Client& viewer, const With& whose, const std::string& view) {
        EXPECT_LT(glm::distance(read(viewer, whose, "Position", gun), read(viewer, whose, "Position", "RightHand")),
                  0.05)
            << view;
    };
    // What the viewer's camera draws of it: on a layer that the camera draws, raised before the chest by the arms
    // rather than hanging by the hip, and pointing the way that the character faces.
    const auto expectHeldUp = [&](Client& viewer, const With& whose, const std::string& view) {
        expectInHand(viewer, whose, view);
        const Json layer = viewer.Read("Transform.Layer", Where(whose, {{"on", gun}}));
        // The mask is read as a list of layers, and the gun's layer must occur in it once.
        const Json drawn = viewer.Read("Camera.Mask", Own({{"on", "MainCamera"}}));
        EXPECT_EQ(std::ranges::count(drawn.Items(), layer), 1)
            << view << ": the camera does not draw layer " << layer.AsInt();
        EXPECT_TRUE(viewer.Read("Transform.Active", Where(whose, {{"on", gun}})).AsBool()) << view;

        // The added condition narrows the player's objects to the one that carries PlayerHealth,
        // whose forward direction is that of the character.
        With character = whose;
        character.emplace_back("PlayerHealth", true);
        const Json forward = viewer.Read("Transform.Forward", Where(character));
        // Height is dropped and the length made 1, so the dot products below measure distance
        // along the ground in the facing direction.
        const glm::dvec3 ahead =
            glm::normalize(glm::dvec3(forward.Items().at(0).AsDouble(), 0, forward.Items().at(2).AsDouble()));
        const glm::dvec3 hand = read(viewer, whose, "Position", "RightHand") - read(viewer, whose, "Position", "Hips");
        EXPECT_GT(hand.y, 0.15) << view << ": the hand is not raised above the hips";
        EXPECT_GT(glm::dot(hand, ahead), 0.15) << view << ": the hand is not before the body";
        // For unit vectors a product above 0.8 means an angle below about 37 degrees.
        EXPECT_GT(glm::dot(read(viewer, whose, "Forward", gun), ahead), 0.8)
            << view << ": the barrel does not point ahead";
    };
    const With annsOwn{{"VelmoraSyncView.IsMine", true}};
    expectInHand(ann, annsOwn, "first person");
    ann.Press("V");
    ann.WaitFor("PersonController.CurrentPerson", 1, Own());
    ann.Do("aim", {{"at", At(5, 0, 5)}});
    expectHeldUp(ann, annsOwn, "third person");
    // IsMine would select bob's own player in his client, so ann's is found there by her ID.
    const Json annsID = ann.Read("PlayerOnServer_Main.PlayerID", Own());
    expectHeldUp(bob, {{"VelmoraSyncView.PlayerID", annsID}}, "as another player sees it");
}

TEST_F(FreeForAll, ADropStaysOnThisSideOfAWallAndIsInReachInThirdPerson) {
    Client& ann = Enter(Host("Ann", "FFA"), 0, 0);
    // The wall is 0.05 thick and centred on 0.45, so its near face is at z = 0.425. A drop below
    // 0.4 lies on ann's side.
    ann.Do("spawn",
           {{"object", With{{"position", At(0, 1, 0.45)}, {"BoxCollider", With{{"Size", Json::Array{3, 3, 0.05}}}}}}});
    ann.Press("Q");
    Holds(ann, "1914");
    const With dropped{{"ItemDataWeapon.Synced", true}};
    EXPECT_LT(ann.Read("Transform.Position.2", {{"where", dropped}}).AsDouble(), 0.4);
    ann.Press("V");
    ann.WaitFor("PersonController.CurrentPerson", 1, Own());
    ann.Do("aim", {{"at", At(2.5, 0.08, 0)}});
    // Take adds 1 to x, so the item lies at 2.5, where ann already looks, while she still stands
    // at 0.
    Take(ann, "Scout", 1.5, 0);
    Holds(ann, "Scout");
}

TEST_F(FreeForAll, ABrokenPropIsWholeAgainInTheNextRound) {
    Client& ann = Enter(Host("Ann", "FFA"), 0, 0);
    const With health{{"RView", "."}, {"DestroyObject", "."}, {"ReSpawneable", true}, {"Health", 40}};
    ann.Do("spawn", {{"object", With{{"name", "Prop"},
                                     {"position", At(0, 1, 3)},
                                     {"BoxCollider", With{{"Size", 2}}},
                                     {"VelmoraSyncView", With{{"UniqueSceneViewID", 900}}},
                                     {"Damager", health}}}});
    ann.Hold("Mouse0");
    // A broken prop is switched off, not removed, so the search has to include inactive objects.
    // The later wait for 40 leaves that out and so also proves that the prop is active again.
    ann.WaitFor("Damager.dead", true, {{"on", "Prop"}, {"inactive", true}});
    ann.Release("Mouse0");
    EXPECT_EQ(ann.Count("Damager", {{"on", "Prop"}}), 0);
    ann.Call("Gamemode_Main.StartNewRound");
    ann.WaitFor("Damager.Health", 40, {{"on", "Prop"}});
}

TEST_F(FreeForAll, ANewcomersAnimationStartsWhenTheMastersLoopComesRound) {
    const auto place = [](Client& client, bool playing) {
        const With player{{"Clip", With{{"Length", 0.5}, {"Loop", true}}}, {"AutoPlay", playing}};
        client.Do("spawn", {{"object", With{{"name", "Mill"},
                                            {"VelmoraSyncView", With{{"UniqueSceneViewID", 900}}},
                                            {"AnimationPlayer", player},
                                            {"SyncAnimationBase", With{{"RView", "."}, {"Animation", "."}}}}}});
    };
    Client& ann = Enter(Host("Ann", "FFA"), 0, 0);
    Client& bob = Enter(Join("Bob"), 0, 4);
    // Bob's copy is placed first and does not play by itself, so only ann's running loop can start
    // it. The shared view ID 900 ties the two copies together.
    place(bob, false);
    place(ann, true);
    bob.WaitFor("AnimationPlayer.IsPlaying", true, {{"on", "Mill"}});
}

TEST_F(FreeForAll, AnInnocentWhoKillsAnInnocentLosesTheMurderGun) {
    // The one team of this mode has the innocents' ID.
    OverrideContent("prefabs/AMM_First.json", R"({"extends": "Magnum_Murder"})");
    Client& ann = Enter(Host("Ann", "FFA"), 0, 0);
    Client& bob = Enter(Join("Bob"), 0, 4);
    Face(ann, bob, 0, 4);
    Shoot(ann);
    Slot(ann, "0.Name", "NoneWeapon");
    Slot(ann, "0.AmmoIN", 0);
    // The gun is not just deleted from the slot: it must lie on the ground as a drop.
    ann.Do("wait", Own({{"what", "ItemDataWeapon"}, {"on", "AMM_Drop(Clone)"}}));
}

TEST_F(FreeForAll, TheDeadWatchAndRespawnAndTheTenthKillWinsAndPays) {
    Client& ann = Enter(Host("Ann", "FFA"), 0, 0);
    Client& bob = Enter(Join("Bob"), 0, 4);
    const int coins = ann.Coins();
    // The argument is the total that ann must reach, not the number of kills to add. Face first
    // waits until bob is back at 0, 4.
    const auto kill = [&](int kills) {
        Face(ann, bob, 0, 4);
        ann.Hold("Mouse0");
        ann.WaitFor("PlayerOnServer_Main.Kills", kills, Own());
        ann.Release("Mouse0");
    };
    const auto setSpawning = [&](const char* type) { bob.Write("Gamemode_Main.SpawnType", type); };
    // Set before the first kill, so that bob stays dead long enough to watch.
    setSpawning("NotSpawn");
    kill(1);
    ann.Do("wait",
           {{"what", "ItemDataWeapon"}, {"where", With{{"ItemDataWeapon.Synced", true}}}, {"count", true}, {"is", 2}});

    bob.WaitForObject("SpectatorRig");
    bob.Press("V");
    // The first press of V puts bob into ann's first-person view, which shows the first-person gun
    // and hides the third-person one; the second press reverses both.
    bob.WaitFor("WeaponGunBase.FirstHided", false, Of(ann));
    bob.WaitFor("WeaponGunBase.ThirdHided", true, Of(ann));
    bob.Press("V");
    bob.WaitFor("WeaponGunBase.FirstHided", true, Of(ann));
    bob.WaitFor("WeaponGunBase.ThirdHided", false, Of(ann));

    setSpawning("Always");
    StandArmed(bob, 0, 4);
    // One kill and these 8 make 9, so the next real kill is the tenth.
    ann.Call("PlayerOnServer_Main.AddKill", Own({{"with", 8}}));
    kill(10);
    bob.WaitForObject("Victory/Caption");
    ann.Do("wait", {{"what", "SaveController.Data.Profile._SilverCoins"}, {"above", coins}});
}

} // namespace
