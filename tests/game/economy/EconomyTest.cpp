/*
 * Exercises the advertisement gate and its web answer, the ads themselves, case strips, weapon
 * pages, saving and the writing of balances. Tests that need the menu go through OpenMenu, which
 * opens the gate and initializes the advertisements before loading the scene, and then reach
 * components below the MenuSwitcher through Find. The gate's flags and the advertisement service
 * are shared by the tests, so the fixture resets them when it is destroyed.
 */
#include "engine/ui/Text.h"
#include "game/economy/Coins.h"
#include "game/economy/ads/AdGate.h"
#include "game/economy/ads/Shop.h"
#include "game/economy/cases/CaseOpenController.h"
#include "game/economy/cases/CaseShowcase.h"
#include "game/economy/items/ItemSlots.h"
#include "game/economy/items/MenuInventoryPage.h"
#include "game/economy/items/SelectionPages.h"
#include "game/economy/items/WeaponSwitcher.h"
#include "game/menu/MenuSwitcher.h"
#include "support/GameTest.h"
#include "support/PollUntil.h"
#include "support/WebStub.h"

#include <set>

namespace {

using namespace game;
using Gate = GoogleMobileAdsController;

class EconomyRules : public support::GameTest {
protected:
    // Runs after a failed assertion too, so a gate left open by one test cannot decide the result
    // of the next.
    ~EconomyRules() override { CloseGate(); }

    static void CloseGate() {
        Gate::infoAvailable = false;
        Gate::ControlInfo = {};
        services::ResetAdvertisements();
    }

    template <class T>
    static Ref<T> Find() {
        // Needs a loaded scene with a MenuSwitcher. Inactive objects are included, so a component
        // is found whether or not its page is open.
        return Scenes::FindFirst<MenuSwitcher>()->GetInChildren<T>(Search::IncludeInactive);
    }

    void OpenMenu(MainMenuPage page) {
        Gate::infoAvailable = true;
        services::Advertisements().Initialize("key");
        Scenes::Load("Menu");
        Step(3);
        Find<MenuSwitcher>()->OpenPage(page);
    }
};

TEST_F(EconomyRules, TheGateFollowsTheAnswer) {
    struct Case {
        int Status;
        const char* Body;
        bool Open, Initialized;
    };
    // The HTML body, which is no JSON, is the one expected to raise. The statuses 404 and 503 are
    // logged instead, which makes the two lines counted at the end.
    expectedExceptions = 1;
    for (const auto& [status, body, open, initialized] : {Case{200, R"({"Ip": "", "Time": {"Year": 1}})", true, true},
                                                          {200, R"({"AdsRestricted": true})", false, false},
                                                          {404, "", true, true},
                                                          {503, "", false, true},
                                                          {200, "<html>", false, false}}) {
        SCOPED_TRACE(fmt::format("{} {}", status, body));
        CloseGate();
        const support::WebStub web(status, body);
        // The log grows over the cases, so a new exception is told from an earlier one by the
        // count before the spawn.
        const int exceptions = log.Count("Exception");
        Spawn(fmt::format(R"({{"GoogleMobileAdsController": {{"AppKey": "key", "InfoURL": "{}"}}}})",
                          web.Address("info")));
        // No single sign comes in every case: 503 initializes the ads but leaves the gate closed,
        // while the HTML body does neither and is noticed by its exception.
        ASSERT_TRUE(support::PollUntil([&] {
            Step();
            return Gate::InfoAvailable() || services::Advertisements().IsInitialized() ||
                   log.Count("Exception") > exceptions;
        }));
        EXPECT_EQ(Gate::IsOpen(), open);
        EXPECT_EQ(services::Advertisements().IsInitialized(), initialized);
    }
    EXPECT_EQ(log.Count("info: HTTP Error: "), 2);
}

TEST_F(EconomyRules, AnUnreachableRecordIsAskedForAgain) {
    // Nothing is expected to answer at port 1, so the first request fails. The address is then
    // changed on the live component, which must read InfoURL again for its next try.
    const Ref<Gate> gate =
        Spawn(R"({"GoogleMobileAdsController": {"AppKey": "key", "InfoURL": "http://127.0.0.1:1/info"}})")->Get<Gate>();
    Step();
    EXPECT_FALSE(Gate::IsOpen());
    const support::WebStub web(200, "{}");
    gate->InfoURL = web.Address("info");
    EXPECT_TRUE(support::PollUntil([&] {
        Step(10);
        return Gate::IsOpen();
    }));
}

TEST_F(EconomyRules, AnInterstitialFollowsItsWaitingPanelAndOpensNoPaidCase) {
    OpenMenu(MainMenuPage::Weapon);
    Find<CasesPageController>()->OpenCaseShowcasePage("Royal");
    // Sets the flag for whatever ad type is reported, so caseActive staying false shows that the
    // flag alone does not open the Royal case.
    Ads::Listen("Shop", [](AdType) { Shop::AddShowed = true; });
    const Ref<ShowInterstitialAd> ad =
        Spawn(
            R"({"ShowInterstitialAd": {"AppKey": "key", "LoadingAdverstion": "Wait"}, "children": [{"name": "Wait"}]})")
            ->Get<ShowInterstitialAd>();
    ad->ShowAd();
    RunFor(1.9f);
    EXPECT_EQ(log.Count("onInterstitialShown"), 0);
    ASSERT_TRUE(RunUntil([&] { return log.Count("Shop onInterstitialClosed") == 1; }));
    EXPECT_FALSE(ad->LoadingAdverstion->IsActive());
    EXPECT_FALSE(Find<CaseOpenController>()->caseActive);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(EconomyRules, ACallersKeyIsRaisedOnce) {
    OpenMenu(MainMenuPage::Shop);
    std::vector<std::string> keys;
    Shop::OnAdShowed.Add(&*Find<Shop>(), [&](const std::string& key) { keys.push_back(key); });
    Find<Shop>()->ShowAnotherAd("Revive");
    ASSERT_TRUE(RunUntil([&] { return log.Count("Shop onRewardedVideoClosed finished=True") == 1; }));
    // ElementsAre fixes the count as well, so raising the key twice would fail. The balance below
    // must stay 0: a caller's key earns no silver by itself.
    EXPECT_THAT(keys, testing::ElementsAre("Revive"));
    EXPECT_EQ(Record().Profile.SilverCoins, 0);
}

TEST_F(EconomyRules, EveryCaseFillsItsStripAndEveryCaseOnlyItemCanBeWon) {
    OpenMenu(MainMenuPage::Weapon);
    const Ref<CaseOpenController> roll = Find<CaseOpenController>();
    std::set<std::string> prizes;
    for (const CaseInfo& info : Find<CaseShowcase>()->CaseDB) {
        // The prizes of all cases go into one set, since an item counts as winnable if any strip
        // holds it.
        const std::vector<ItemWeaponData> strip = roll->BuildStrip(info);
        EXPECT_GE(strip.size(), 100u) << info.Name;
        for (const ItemWeaponData& prize : strip) prizes.insert(prize.Look.Name);
        const Ref<SceneObject> price = Find<CasesPageController>()->Object().Find(info.Name + "/Cost");
        // A case without a Cost label must be free: the missing label is compared as "0" with the
        // price.
        EXPECT_EQ(price ? price->Get<Text>()->GetText() : "0", std::to_string(info.Price));
    }
    for (const Asset<AppearanceDB>& catalogue : roll->AppearanceDBs)
        for (const MenuWeaponInfo& item : catalogue->DB)
            for (const SkinPack& skin : item.SkinPacks) {
                if (skin.BuyType != MenuWeaponBuyType::DropInCase) continue;
                EXPECT_THAT(prizes, testing::Contains(ItemLook::Of(item, skin).Name));
            }
}

TEST_F(EconomyRules, UnknownItemsAndPagesFallBack) {
    // Both entries must be in the record before the menu opens and reads it.
    Record().Inventory.GetPlayerPreset(GamemodeType::FFA).GameItems()[0].ItemName = "Retired";
    Record().Inventory.AddItemToInventory(ItemCategory::PrimaryWeapon, "Retired", "Rusty", true);
    OpenMenu(MainMenuPage::Weapon);
    const Ref<WeaponSwitcher> pages = Find<WeaponSwitcher>();
    pages->OpenPage("MainWeapon");
    // The unknown weapon of the preset is replaced by AMM here, while the inventory below still
    // lists the owned one under its own name.
    EXPECT_EQ(Find<MenuWeaponSelectBase>()->Helper->GetMyItem().ItemName, "AMM");
    EXPECT_EQ(Find<MenuWeaponSelectBase>()->WeaponInfo.Ammo->GetText(), "30/120");

    // A mode without weapons gives every player empty hands to own, which are no item to list.
    Record().Inventory.GetPlayerPreset(GamemodeType::Bhop);
    pages->OpenPage("Inventory");
    std::vector<std::string> rows;
    for (const Ref<ItemTile>& row : Find<MenuInventoryPage>()->Rows.Pool) rows.push_back(row->Name->GetText());
    EXPECT_THAT(rows, testing::ElementsAre("AMM | Standard", "Retired | Rusty", "1914 | Standard"));

    pages->OpenPage("Previous");
    EXPECT_EQ(pages->CurrentPage, "MainWeapon");
    // Goes back more often than there are pages behind, which must end at Select and stay there.
    for (int i = 0; i < 5; ++i) pages->OpenPage("Previous");
    EXPECT_EQ(pages->CurrentPage, "Select");
}

TEST_F(EconomyRules, ASaveRightAfterAnotherSurvivesQuitting) {
    SaveController::instance->SaveAll();
    Record().Profile.GoldCoins = 7;
    // Follows the first save at once with a changed balance. If it were dropped or overtaken by
    // the first, the restarted game would not read 7.
    SaveController::instance->SaveAll();
    GetWorld().Quit();
    Restart();
    StartGame();
    EXPECT_EQ(Record().Profile.GoldCoins, 7);
}

TEST_F(EconomyRules, BalancesAreRoundedAndGrouped) {
    EXPECT_EQ(Coins::Grouped(12345.6f, "en"), "12,346");
    EXPECT_EQ(Coins::Grouped(1234567, "ru"), "1\u00a0234\u00a0567");
    EXPECT_EQ(Coins::Grouped(999, "de"), "999");
}

TEST_F(EconomyRules, AFigureTooLongForItsLabelIsWrittenShort) {
    struct Case {
        double Value;
        int Digits;
        std::string_view Language;
        // Empty when the value fits as it is or, like infinity, gets no short form.
        std::optional<std::string> Written;
    };
    // Digits are counted after rounding to a whole number: 99999999.4 keeps eight, while
    // 99999999.6 becomes 100000000 with nine. The short form rounds again, so the 9.96 of
    // 996000000 becomes 10.0 and is carried to 1×10⁹.
    for (const auto& [value, digits, language, written] :
         std::initializer_list<Case>{{99999999, 8, "en", std::nullopt},
                                     {99999999.4, 8, "en", std::nullopt},
                                     {99999999.6, 8, "en", "1×10⁸"},
                                     {std::numeric_limits<float>::max(), 8, "en", "3.4×10³⁸"},
                                     {std::numeric_limits<float>::max(), 8, "de", "3,4×10³⁸"},
                                     {2147483648, 5, "ja", "2.1×10⁹"},
                                     {996000000, 5, "en", "1×10⁹"},
                                     {123456, 5, "fr", "1,2×10⁵"},
                                     {-123456, 5, "en", "-1.2×10⁵"},
                                     {std::numeric_limits<double>::infinity(), 5, "en", std::nullopt}}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ShortFigure(value, digits, language), written);
    }
    // Separators do not count against the limit: these eight digits fit although the text is ten
    // characters long.
    EXPECT_EQ(Coins::Fitting(12345678, 8, "de"), "12.345.678");
    EXPECT_EQ(Coins::Fitting(std::numeric_limits<float>::max(), 8, "ru"), "3,4×10³⁸");
}

} // namespace
