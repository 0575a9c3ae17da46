/*
 * Walks through the menus as a player would, to check that coins, gold, items, cases,
 * advertisements and daily gifts change exactly when they should. The tests click buttons by path
 * and then read the purses and the saved data, which tell what really happened behind the page.
 * Where an outcome would depend on chance or on shipped prices, the test replaces the content
 * before signing in. Several tests also call a method directly, to show that a hidden button is
 * not the only thing that stops a purchase.
 */
#include "support/Scenario.h"
#include "support/WebStub.h"

namespace {

using namespace support;

class Economy : public Scenario {
protected:
    // The path continues below the saved data, and the value has to be a number.
    static double Saved(Client& client, const std::string& path) {
        return client.Read("SaveController.Data." + path).AsDouble();
    }
    static double Gold(Client& client) { return Saved(client, "Profile._GoldCoins"); }
    static void OpenItems(Client& client, const std::string& page) {
        client.Click("TopBar/Items");
        client.Click("LoadoutPage/" + page);
    }
    // Starts from the top bar, so it works from whichever page the client is on.
    static void OpenCase(Client& client, const std::string& name) {
        OpenItems(client, "Cases");
        client.Click("CasesPage/" + name);
    }
    static void Watch(Client& client, const std::string& button) {
        client.Click(button);
        client.Click("AdPlaceholder(Clone)/Close");
    }
    // Takes the prizes as JSON objects with commas between them and no brackets around them. The
    // case `Royal` becomes the only one and costs 30 gold.
    void OverrideCases(const std::string& prizes) {
        OverrideContent("constants/zCases.json",
                        R"({"cases": [{"Name": "Royal", "OpenType": "Gold", "Price": 30, "WeaponsInCase": [)" + prizes +
                            "]}]}");
    }
};

TEST_F(Economy, VideosPayWhoeverAskedForThem) {
    SetSpeed(10);
    Client& ann = SignIn("Ann");
    ann.Click("TopBar/Shop");
    Watch(ann, "SilverVideo");
    EXPECT_EQ(ann.Coins(), 100);
    EXPECT_FALSE(ann.Shows("NoVideo"));

    // The case page also offers a video. Having been there first, it must not claim the ones that
    // are watched in the shop next.
    OpenCase(ann, "Lucky");
    ann.Click("TopBar/Shop");
    Watch(ann, "GoldVideo");
    Watch(ann, "Support");
    // The gold video pays one and the one behind `Support` pays nothing, so the coins are still
    // the 100 from before.
    EXPECT_EQ(Gold(ann), 1);
    EXPECT_EQ(ann.Coins(), 100);

    OpenCase(ann, "Lucky");
    Watch(ann, "ShowcasePage/Watch");
    ann.Click("Win/Take");
    // Taking the prize leads back to the page of the same case.
    ann.WaitForObject("ShowcasePage/Watch");
}

TEST_F(Economy, RestrictedAdvertisementsShowAndPayNothing) {
    // Local server that answers each request with the restriction. It is declared before the
    // client and so outlives its use in the test.
    const WebStub web(200, R"({"AdsRestricted": true})");
    Client& ann = SignIn("Ann");
    ann.Write("GoogleMobileAdsController.InfoURL", web.Address("info"));
    ann.Call("GoogleMobileAdsController.UpdateInfo");
    ann.WaitFor("GoogleMobileAdsController.InfoAvailable", true);
    ann.Click("TopBar/Shop");
    ann.WaitForObject("SilverVideo/NoVideo");
    // Clicked although the button is marked as having no video: the click itself must do nothing
    // either.
    ann.Click("SilverVideo");
    OpenCase(ann, "Lucky");
    ann.WaitForObject("Watch/NoVideo");
    ann.Click("ShowcasePage/Watch");
    ann.Click("TopBar/Home");
    EXPECT_THAT(ann.Log("onRewardedVideoShown"), testing::IsEmpty());
    EXPECT_EQ(ann.Coins(), 0);
}

TEST_F(Economy, ABoughtWeaponIsKeptAndOthersSeeItInAMatch) {
    SetSpeed(3);
    // Both sign-ins share this folder, so the second client starts from what the first one saved.
    // Holding it here keeps it alive in between.
    const auto home = std::make_shared<TempFolder>();
    Client& first = SignIn("Ann", home);
    first.SetCoins(400, 5);
    OpenItems(first, "MainWeapon");
    first.Click("NextItem");
    first.Click("Deal/Buy");
    first.Click("NextSkin");
    first.WaitForObject("Deal/NoMoney");
    first.Click("NextSkin");
    first.Click("Deal/Buy");
    first.Click("Deal/Equip");
    first.WaitForObject("Deal/Equipped");
    // Both purses end empty, so the weapon and the skin together cost exactly 400 coins and 5
    // gold. The skin passed over on the way was out of reach with what was left after the weapon.
    EXPECT_EQ(first.Coins(), 0);
    EXPECT_EQ(Gold(first), 0);
    // The first client has to be gone before the second one opens the same save.
    first.Quit();

    Client& ann = SignIn("Ann", home);
    ASSERT_EQ(ann.Read("SaveController.Data.Inventory.GamemodePlayerItemPreset.0._GameItems.0.ItemName"), Json("PDW"));
    ann.Do("host", {{"mode", "FFA"}});
    Client& bob = Join("Bob");
    ann.WaitFor("WeaponController.Held", "PDW", Own());
    bob.WaitFor("WeaponController.Held", "PDW", Others());
    // The skin has to reach Bob as well as the weapon, since he sees only what is sent to him.
    bob.WaitFor("SkinHelper.LastSkin", "PDW_Arctic", Others());
}

TEST_F(Economy, EachModeTabEditsItsOwnLoadout) {
    Client& ann = SignIn("Ann");
    ann.SetCoins(5000, 0);
    OpenItems(ann, "Zombie");
    ann.Click("LoadoutPage/MeleeWeapon");
    ann.Click("NextItem");
    ann.Click("Deal/Buy");
    ann.Click("Deal/Equip");
    // Opens the page anew without choosing a tab, so it must still be on the Zombie loadout with
    // the knife just equipped. The FFA loadout keeps its crowbar.
    ann.Click("TopBar/Items");
    const With melee{{"on", "Arms/MeleeWeapon/ItemName"}};
    ann.WaitFor("Text.Text", "Knife | Standard", melee);
    ann.Click("LoadoutPage/FFA");
    ann.WaitFor("Text.Text", "Crowbar | Standard", melee);
}

TEST_F(Economy, TooLittleMoneyChangesNothing) {
    Client& ann = SignIn("Ann");
    ann.SetCoins(59, 11);
    OpenItems(ann, "Hat");
    const double owned = Saved(ann, "Inventory.AllPlayerItems.size");
    ann.Click("NextItem");
    ann.WaitForObject("Deal/NoMoney");
    EXPECT_FALSE(ann.Shows("Deal/Buy"));
    // Buys past the hidden button, so the purchase must check the money by itself.
    ann.Call("ItemPage.BuyWeapon");

    ann.Click("PreviousItem");
    // One step forward and two back end one before the starting item, which wraps round to the far
    // end of the list, where a hat from the cases stands.
    ann.Click("PreviousItem");
    ann.WaitForObject("Deal/OnlyInCase");
    EXPECT_FALSE(ann.Shows("Deal/Equip"));
    // The same for an item that is not for sale at all: the call must neither charge nor grant it.
    ann.Call("ItemPage.BuyWeapon");

    OpenCase(ann, "Royal");
    ann.Click("ShowcasePage/Buy");
    EXPECT_FALSE(ann.Shows("CaseRoll"));
    EXPECT_EQ(ann.Coins(), 59);
    EXPECT_EQ(Gold(ann), 11);
    // The purses alone would not show an item handed out for nothing, so the number of owned items
    // is compared as well.
    EXPECT_EQ(Saved(ann, "Inventory.AllPlayerItems.size"), owned);
}

TEST_F(Economy, ACaseTakesItsPriceAndGrantsTheTileUnderTheMarker) {
    // A weapon that does not exist stands first, with a large count. It must be left out without
    // shifting the tiles against the prizes.
    std::string prizes = R"({"WeaponName": "NoSuchGun", "CountInCase": 50})";
    // A hundred prizes with a hundred different amounts, so the coins won tell exactly which tile
    // was granted.
    for (int coins = 1; coins <= 100; ++coins)
        prizes += R"(, {"ObjectType": "Money", "MoneyCount": )" + std::to_string(coins) + "}";
    OverrideCases(prizes);
    Client& ann = SignIn("Ann");
    ann.SetCoins(0, 30);
    OpenCase(ann, "Royal");
    ann.Click("ShowcasePage/Buy");
    // Pressed while the case rolls at normal speed: the roll must go on to its prize. Only then is
    // it sped up.
    ann.Press("Escape");
    SetSpeed(10);
    ann.WaitForObject("Win");
    EXPECT_EQ(Gold(ann), 0);

    constexpr double Pitch = 262, HalfGap = 6;
    // The strip moves to the left, so its offset is negative. At -2620 this gives (6 + 2620) /
    // 262, a little over 10, and so tile 10; the half gap makes a stop in the space between two
    // tiles count for the nearer one.
    const auto tile =
        static_cast<std::size_t>((HalfGap - ann.Read("Rect.Offset.0", {{"on", "Strip"}}).AsDouble()) / Pitch);
    const Json names = ann.Read("Text.Text", {{"on", "Strip/ItemName"}, {"all", true}});
    // A money tile shows its amount, so its text must equal the coins received. `at` throws if the
    // strip has no such tile.
    EXPECT_EQ(std::stod(names.Items().at(tile).AsString()), ann.Coins());
    // Escape takes the prize as the button does, and leaves the page behind as it was.
    ann.Press("Escape");
    ann.WaitFor("CaseOpenController.caseActive", false);
    EXPECT_FALSE(ann.Shows("Win"));
    ann.WaitForObject("ShowcasePage/Buy");
}

TEST_F(Economy, ACaseWithoutKnownPrizesTakesNoPayment) {
    // The weapon is named with a skin that does not exist, which leaves the case without a single
    // prize to give. The 30 gold would be enough, so only that can stop the payment.
    OverrideCases(R"({"WeaponName": "AMM", "SkinName": "NoSuchSkin", "CountInCase": 100})");
    Client& ann = SignIn("Ann");
    ann.SetCoins(0, 30);
    OpenCase(ann, "Royal");
    ann.Click("ShowcasePage/Buy");
    ann.Click("TopBar/Home");
    EXPECT_EQ(Gold(ann), 30);
}

TEST_F(Economy, AWonHatIsWornAtHomeAndGoesWithTheDeletedSave) {
    // One prize only, so the outcome is certain.
    OverrideCases(R"({"ObjectType": "Hat", "WeaponName": "Hat_Halo", "CountInCase": 4})");
    SetSpeed(10);
    Client& ann = SignIn("Ann");
    ann.SetCoins(0, 30);
    OpenCase(ann, "Royal");
    ann.Click("ShowcasePage/Buy");
    ann.Click("Win/Take");
    OpenItems(ann, "Hat");
    // One step back from the start of the list wraps round to the last hats, where the one just
    // won is found.
    ann.Click("PreviousItem");
    ann.Click("Deal/Equip");
    ann.Click("TopBar/Home");
    ann.WaitForObject("Hero/Hat_Halo(Clone)");

    ann.Click("TopBar/Settings");
    ann.Click("Account/Delete");
    ann.Click("DeleteQuestion/Ok");
    ann.WaitForObject("NamePage");
    // Confirms the name by calling the page's method, as the deleted save asks for a name again.
    ann.Call("MenuPlayerName.NickSelected");
    ann.Click("GiftOffer/Take");
    OpenItems(ann, "Hat");
    ann.Click("PreviousItem");
    // The same hat as before, now only to be had from a case, so it went with the save.
    ann.WaitForObject("Deal/OnlyInCase");
}

TEST_F(Economy, TheGiftGrowsOverConsecutiveDaysAndStartsAgainAfterABreak) {
    // One return to the game: how long the player was away, which gift is due, and the fewest
    // coins it must hold.
    struct Visit {
        double DaysAway;
        /// Counted from 1; 0 for no gift.
        int Day;
        int Least;
    };
    Client& ann = SignIn("Ann");
    // Less than a day away brings nothing, one to two days bring the next gift, and more than two
    // start again at the first. After the fifth gift the count also returns to the first. The
    // fifth has a least of 0, as it need not hold any coins.
    for (const auto& [away, day, least] : std::initializer_list<Visit>{{1.5, 1, 25},
                                                                       {0.5, 0, 0},
                                                                       {1.1, 2, 50},
                                                                       {1.9, 3, 75},
                                                                       {1.5, 4, 100},
                                                                       {1.5, 5, 0},
                                                                       {1.5, 1, 25},
                                                                       {2.1, 1, 25}}) {
        SCOPED_TRACE(day);
        // Leaves the home page, because the offer is decided on coming back to it.
        ann.Click("TopBar/Shop");
        // Empties the purse, so that the coins read at the end are the gift alone.
        ann.SetCoins(0, 0);
        const double last = Saved(ann, "LastTime");
        // Moves the last visit into the past instead of waiting: 1.5 days are 129600 seconds.
        ann.Write("SaveController.Data", With{{"LastTime", last - away * 86400}});
        ann.Click("TopBar/Home");
        ann.WaitForObject("HomePage");
        ASSERT_EQ(ann.Shows("GiftOffer"), day > 0);
        if (day == 0) {
            // Puts the time back, so that the half day is not added to the next visit's 1.1 days.
            ann.Write("SaveController.Data", With{{"LastTime", last}});
            continue;
        }
        EXPECT_TRUE(ann.Shows("Day" + std::to_string(day) + "/Today"));
        // The days before today's are marked as taken: on day 3 that is two of them.
        EXPECT_EQ(ann.Count("Transform", {{"on", "Days/Taken"}}), day - 1);
        ann.Click("GiftOffer/Take");
        EXPECT_THAT(ann.Coins(), testing::AllOf(testing::Ge(least), testing::Lt(150)));
    }
}

} // namespace

TEST_F(Economy, AnEquippedAppearanceIsStoredUnderTheNameItShows) {
    // Each hat for sale has a skin saved as `Standard` and shown as `Plain`, so the two names can
    // be told apart in the save. The price of 60 is what the player is given below.
    OverrideContent("catalogues/Hat_DB.json", R"({
      "type": "AppearanceDB", "Category": "Hat", "Type": "Hat", "SaveID": 0, "DB": [
        {"SaveName": "None", "ShowName": "No Hat", "SpawnObject": "", "Category": "Hat",
         "SkinPacks": [{"SaveName": "Standard", "ShowName": "Standard", "Quality": "Standard", "BuyType": "HereGray"}]},
        {"SaveName": "Hat_Cap", "ShowName": "Baseball Cap", "SpawnObject": "Hat_Cap", "Category": "Hat",
         "SkinPacks": [{"SaveName": "Standard", "ShowName": "Plain", "Quality": "Standard", "BuyType": "HereGray",
                        "Cost": 60}]},
        {"SaveName": "Hat_Top", "ShowName": "Top Hat", "SpawnObject": "Hat_Cap", "Category": "Hat",
         "SkinPacks": [{"SaveName": "Standard", "ShowName": "Plain", "Quality": "Standard", "BuyType": "HereGray",
                        "Cost": 60}]}]})");
    Client& ann = SignIn("Ann");
    ann.SetCoins(60, 0);
    OpenItems(ann, "Hat");
    ann.Click("HatPage/NextItem");
    ann.Click("HatPage/Buy");
    ann.Click("HatPage/Equip");
    ann.WaitForObject("HatPage/Equipped");
    // Searches the whole inventory as text for the shown name, wherever it is kept.
    const std::string inventory = ann.Read("SaveController.Data.Inventory").Dump();
    EXPECT_THAT(inventory, testing::HasSubstr(R"("Plain")"));
    // Going away and back makes the page find the equipped hat from the save, by the name stored
    // there.
    ann.Click("TopBar/Home");
    OpenItems(ann, "Hat");
    ann.WaitFor("Text.Text", "Baseball Cap", {{"on", "HatPage/ItemTitle"}});
    ann.WaitForObject("HatPage/Equipped");
    EXPECT_FALSE(ann.Shows("HatPage/Equip"));

    // A hat owned under the name its skin shows is owned as well as one stored under its save name.
    std::string stored = ann.Read("SaveController.Data.Inventory").Dump();
    const std::string owned = R"("AllPlayerItems":[)";
    // Puts the second hat in front of the others. The comma at its end needs an entry behind it,
    // and there is one, as the cap has just been bought.
    stored.insert(stored.find(owned) + owned.size(), R"({"ItemName":"Hat_Top","Data":["Plain"],"ItemCategory":5},)");
    ann.Click("TopBar/Home");
    ann.Write("SaveController.Data", With{{"Inventory", Json::Parse(stored)}});
    OpenItems(ann, "Hat");
    ann.Click("HatPage/NextItem");
    ann.WaitFor("Text.Text", "Top Hat", {{"on", "HatPage/ItemTitle"}});
    // The coins are spent, so `Equip` can only appear because the hat counts as owned.
    ann.WaitForObject("HatPage/Equip");
    EXPECT_FALSE(ann.Shows("HatPage/Buy"));
}
