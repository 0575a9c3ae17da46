/*
 * Checks what displays show for a given state: the rank, level and bar of the profile card, and
 * the visibility that the SetActiveBy components give their objects. The card is kept and
 * refreshed from the record as time passes, while each toggle gets an object of its own and is
 * checked right after Spawn.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/MonoExtensions.h"
#include "support/GameTest.h"

using namespace game;
using MatchDisplays = support::GameTest;

TEST_F(MatchDisplays, ARankCountsItsLevelsAndTheLastOneCountsOn) {
    const Ref<SceneObject> card = Instantiate(*Prefabs::Find("ProfileCard"));
    // A rank spans 14 levels counted from 0: level 13 is Rookie 14 and 14 is Veteran 1. Legend is
    // the last, so level 45 goes on to 45 - 28 + 1 = 18.
    const std::pair<int, const char*> cases[] = {{0, "Rookie 1"},   {6, "Rookie 7"},   {13, "Rookie 14"},
                                                 {14, "Veteran 1"}, {41, "Legend 14"}, {45, "Legend 18"}};
    for (const auto& [level, rank] : cases) {
        ProfileSave& profile = Record().Profile;
        // Relative to the level already reached, as the profile is kept between cases: from 6 to
        // 13 it is seven levels' worth. The 100 on top must fill half the bar.
        profile.Progress = ProfileSave::ProgressPerLevel * static_cast<float>(level - profile.Level()) + 100;
        RunFor(0.4f);
        EXPECT_EQ(card->Find("Rank")->Get<Text>()->GetText(), rank);
        EXPECT_EQ(card->Find("MyLevel")->Get<Text>()->GetText(), fmt::format("Level {}", level + 1));
        EXPECT_FLOAT_EQ(card->Find("Fill")->Get<Image>()->FillAmount, 0.5f);
    }
}

TEST_F(MatchDisplays, TogglesFollowTheirConditions) {
    // An unset tag takes DefaultState, which Negative reverses, and an absent game rule counts as
    // false. The platform rows expect the tests to run as an offline mobile game from Google Play.
    const std::pair<const char*, bool> cases[] = {
        {R"("SetActiveByBool": {"Tag": "Unset", "DefaultState": true})", true},
        {R"("SetActiveByBool": {"Tag": "Unset", "DefaultState": true, "Negative": true})", false},
        {R"("SetActiveByGameRule": {"Key": "Absent"})", false},
        {R"("SetActiveByGameRule": {"Key": "Absent", "EnabledValue": false})", true},
        {R"("SetActiveByGolfInput": {"EnabledOnThisTypes": ["PressOnTheBall"]})", true},
        {R"("SetActiveByGolfInput": {"EnabledOnThisTypes": ["Always"]})", false},
        {R"("SetActiveByOffline": {"DisableWhenOfflineIs": true})", true},
        {R"("SetActiveByOffline": {"DisableWhenOfflineIs": false})", false},
        {R"("SetActiveByPlatform": {"EnableOnMobile": true})", true},
        {R"("SetActiveByPlatform": {"EnableOnPC": true})", false},
        {R"("SetActiveByShop": {"EnabledInGooglePlay": true})", true},
        {R"("SetActiveBySteam": {})", false},
        {R"("SetActiveByEnabled": {"MenuOpened": false})", false},
        {R"("SetActiveByShaderSupport": {"shader": "unheard-of"})", false}};
    for (const auto& [toggle, shown] : cases)
        EXPECT_EQ(Spawn(fmt::format("{{{}}}", toggle))->IsActive(), shown) << toggle;

    // The component sits on the parent and switches the child named by "go", so it stays active
    // itself and can notice the change within about a second.
    const auto watcher = Spawn(R"({"SetActiveByBool": {"Tag": "Lit", "go": "Lamp"}, "children": [{"name": "Lamp"}]})");
    EXPECT_FALSE(watcher->Find("Lamp")->IsActive());
    MonoExtensions::SetBool("Lit", true);
    RunFor(1.1f);
    EXPECT_TRUE(watcher->Find("Lamp")->IsActive());
}
