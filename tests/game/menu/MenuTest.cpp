/*
 * Runs the menu's components against real scenes, or against small object trees written as JSON,
 * and reads back what the player would see and what gets stored. The fixture opens the menu past
 * the name prompt and looks up components, hidden ones included. Most tests then set up a record,
 * preference or content entry, call the component or press a key, and step frames by hand before
 * checking. That order matters: stored values and content have to be in place before the scene or
 * object that reads them is created, and results that arrive later need their frames.
 */
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Ui.h"
#include "game/framework/MonoExtensions.h"
#include "game/lobby/MultiplayerSwitcher.h"
#include "game/lobby/RandomRoom.h"
#include "game/lobby/SelectNetworkServer.h"
#include "game/lobby/ServerView.h"
#include "game/menu/HomePage.h"
#include "game/menu/MenuSwitcher.h"
#include "game/menu/MenuTutorial.h"
#include "game/menu/platform/OtherBuilds.h"
#include "game/menu/platform/RateUsController.h"
#include "game/menu/widgets/UI_SelectBase.h"
#include "game/menu/workshop/WorkshopImporter.h"
#include "game/menu/workshop/WorkshopUI.h"
#include "game/settings/performance/LodController.h"
#include "game/settings/video/VideoOptions.h"
#include "game/settings/video/VideoSwitches.h"
#include "game/social/FriendsSystem.h"
#include "support/GameTest.h"
#include "support/Gestures.h"
#include "support/PollUntil.h"

namespace {

using namespace game;

class Menu : public support::GameTest {
protected:
    // NameWriteEnded is set before the load, so that the scene starts as it does for a player who
    // already has a name. The two frames let the new objects start before a test reaches into
    // them. Calling it again reloads the scene, so Refs and instances from the earlier load have
    // to be fetched anew.
    void OpenMenu() {
        Record().NameWriteEnded = true;
        Scenes::Load("Menu");
        Step(2);
    }
    // Inactive objects are searched too, since many menu pages and panels are hidden when a test
    // asks for them.
    template <class T>
    static Ref<T> Find() {
        return Scenes::FindFirst<T>(Search::IncludeInactive);
    }
    /// An open room of the catalogue's first mode, with one entry replaced.
    static RoomData RoomWith(KeyValueSetting entry) {
        RoomData room;
        room.Data = {{"gamemode", std::to_string(Virtual::Gamemodes()[0]->GamemodeID())},
                     {"map", "0"},
                     {"usePassword", "False"},
                     {"version", MultiplayerSwitcher::Version()}};
        // Replacing after the defaults are in place keeps the rest of the room valid, so a refusal
        // can only come from the one entry under test.
        room.AddOrReplaceData(std::move(entry));
        return room;
    }
};

TEST_F(Menu, RoomsWithUnreadableEntriesAreSkipped) {
    OpenMenu();
    // The server list is set to the first mode and map 0, the same values that RoomWith gives a
    // room, so an unchanged room passes the filters.
    Find<ServerView>()->CurrentGameMode = Find<ServerView>()->CurrentMap = 0;
    // Listed is the answer of the server list and Joined that of the random join. The number
    // 99999999999 is beyond a 32-bit int and has to be refused like text, not thrown on. A
    // password flag that says TRUE in other letter case, or cannot be read, keeps the room in the
    // list but out of the random join, so in doubt a room counts as locked.
    const struct {
        KeyValueSetting Entry;
        bool Listed, Joined;
    } cases[] = {
        {{"map", "0"}, true, true},
        {{"map", "x"}, false, false},
        {{"gamemode", "99999999999"}, false, false},
        {{"version", "0"}, false, false},
        {{"usePassword", "TRUE"}, true, false},
        {{"usePassword", "perhaps"}, true, false},
    };
    for (const auto& [entry, listed, joined] : cases) {
        EXPECT_EQ(Find<ServerView>()->PassesFilters(RoomWith(entry)), listed) << entry.ToString();
        EXPECT_EQ(Find<RandomRoom>()->Matches(RoomWith(entry)), joined) << entry.ToString();
    }
}

TEST_F(Menu, TheGreetingFollowsTheHour) {
    OpenMenu();
    const auto& hello = *Find<ShowTimeHelloPlayername>();
    // The hours sit on the edges of the night: 4 is still night and 5 is morning, 21 is still
    // evening and 22 is night again.
    const std::pair<int, TranslatedText> cases[] = {{4, hello.Night},      {5, hello.Morning},  {12, hello.Noon},
                                                    {16, hello.Afrernoon}, {21, hello.Evening}, {22, hello.Night}};
    // Keys are compared instead of shown texts, so the result does not depend on the language in
    // use.
    for (const auto& [hour, greeting] : cases) EXPECT_EQ(hello.GreetingAt(hour).Key(), greeting.Key()) << hour;
}

TEST_F(Menu, DecliningToRateAsksAgainOneLevelLater) {
    // Adds to the progress already there, then reloads the menu, because the controller decides
    // when its scene starts. The instance is read after the load, so it belongs to the new scene.
    const auto asksAfter = [&](float progress) {
        Record().Profile.Progress += progress;
        OpenMenu();
        return RateUsController::instance->All->IsActive();
    };
    EXPECT_FALSE(asksAfter(160)) << "there is no store page";
    AddContent("constants/store.json", R"({"storeAddress": "https://store.example"})");
    // Clears the 160 gained while there was no store page; otherwise the next call, which adds
    // nothing, would already have enough progress to ask.
    Record().Profile = {};
    EXPECT_FALSE(asksAfter(0));
    EXPECT_TRUE(asksAfter(160));
    RateUsController::instance->ClickNo();
    // With the total still at 160 the refusal holds. Another 150 brings it to 310, and the
    // question returns.
    EXPECT_FALSE(asksAfter(0));
    EXPECT_TRUE(asksAfter(150));
}

TEST_F(Menu, LinksAreOfferedOnlyWithAnAddress) {
    // Both lambdas build their object afresh on each call, so the second round sees the addresses
    // that were added in between. The share button is judged by being active, the policy link by
    // being found in its scene at all.
    const auto sharing = [] { return Spawn(R"({"ShareButton": {}})")->IsActive(); };
    const auto policy = [&] {
        Scenes::Load("Policy");
        Step();
        return static_cast<bool>(Scenes::Find("ReadPolicy"));
    };
    EXPECT_FALSE(sharing());
    EXPECT_FALSE(policy());
    Virtual::v->GooglePlayStoreURL = "https://store.example";
    AddContent("constants/policy.json", R"({"policyAddress": "https://policy.example"})");
    EXPECT_TRUE(sharing());
    EXPECT_TRUE(policy());
}

TEST_F(Menu, TheRegionPageReturnsHomeOnceOutOfTheRoom) {
    OpenMenu();
    const Ref<MenuSwitcher> menu = Find<MenuSwitcher>();
    // Starts from another page, so that ending on Menu proves the return and is not just where the
    // menu began.
    menu->OpenPage(MainMenuPage::Shop);
    const Ref<SelectNetworkServer> page = Spawn(R"({"SelectNetworkServer": {}})")->Get<SelectNetworkServer>();
    // The page is spawned outside the menu scene, so its link to the switcher is set by hand
    // before Connect uses it.
    page->Switcher = menu;
    page->Connect();
    EXPECT_TRUE(menu->WaitNetworkConnection->IsActive());
    // The waiting window shows at once, while the return home needs frames to pass; checking
    // before this step would find the window still up.
    Step(2);
    EXPECT_FALSE(menu->WaitNetworkConnection->IsActive());
    EXPECT_EQ(menu->CurrentPage, MainMenuPage::Menu);
}

TEST_F(Menu, EscapeClosesTheOpenDialogAndLeavesThePageBehindIt) {
    OpenMenu();
    const Ref<MenuSwitcher> menu = Find<MenuSwitcher>();
    const auto escape = [&] {
        support::Gestures::Stroke(KeyCode::Escape);
        Step(2);
    };
    // Each Escape closes the topmost of the open windows, innermost first, and only then leaves the page.
    const struct {
        std::vector<std::string_view> Windows;
        std::function<void()> Open;
    } cases[] = {
        {{"MyIdDialog", "FriendsPanel"},
         [&] {
             menu->OpenFriendsList();
             // The friends panel gets a frame to start before its instance is asked to open a
             // dialog over it.
             Step();
             FriendsSystem::instance->ShowYourTokenDialog();
         }},
        {{"FriendsPanel"}, [&] { menu->OpenFriendsList(); }},
        {{"QuitQuestion"}, [&] { menu->OpenPage(MainMenuPage::Exit); }},
    };
    for (const auto& [windows, open] : cases) {
        SCOPED_TRACE(windows.front());
        // Each case starts from Shop again, because the previous one ended with Escape leading to
        // Menu.
        menu->OpenPage(MainMenuPage::Shop);
        open();
        Step();
        for (std::size_t i = 0; i < windows.size(); ++i) {
            // The Ref is taken while the window is open and kept, so its state can still be read
            // after Escape has closed it.
            const Ref<SceneObject> window = Scenes::Find(windows[i]);
            ASSERT_TRUE(window);
            escape();
            EXPECT_FALSE(window->IsActive());
            // For MyIdDialog over FriendsPanel, the first Escape has to leave the panel open and
            // the second closes it. The last window has nothing beneath it to check but the page.
            if (i + 1 < windows.size()) {
                EXPECT_TRUE(Scenes::Find(windows[i + 1])->IsActive());
            }
            // This holds for the quit question as well: asking for the Exit page raises the
            // question while CurrentPage stays Shop.
            EXPECT_EQ(menu->CurrentPage, MainMenuPage::Shop);
        }
        // With no window left, one more Escape reaches the page itself and leads home.
        escape();
        EXPECT_EQ(menu->CurrentPage, MainMenuPage::Menu);
    }
}

TEST_F(Menu, ThePromotionShowsOnceADayAfterTheTutorial) {
    // Spawns a new promotion each time, as a fresh visit to the menu would. Its offer starts
    // hidden, so it is active only if the component showed it. The calls share the key Seen, which
    // lets one showing affect the next.
    const auto shows = [&] {
        return Spawn(
                   R"({"GetOnSteam": {"All": "Offer", "Key": "Seen"}, "children": [{"name": "Offer", "active": false}]})")
            ->Get<GetOnSteam>()
            ->All->IsActive();
    };
    Record().TutorialEnded = false;
    // Refused while the tutorial is unfinished. That refusal must not use up the day's showing,
    // since the offer still has to appear after CloseTutorial further down.
    EXPECT_FALSE(shows());
    OpenMenu();
    const Ref<MenuTutorial> tutorial = Spawn(R"({"MenuTutorial": {}})")->Get<MenuTutorial>();
    // The spawned JSON names no targets, so both links are filled from the open menu before
    // TheMenuOpened builds the list from them.
    tutorial->MenuController = Find<MenuSwitcher>();
    tutorial->TutorialList = Find<UI_SelectBase>();
    tutorial->TheMenuOpened();
    EXPECT_EQ(tutorial->TutorialList->ContainerPool.size(), Virtual::Gamemodes().size());
    tutorial->CloseTutorial();
    EXPECT_TRUE(shows());
    // The call just before has used up the day, so the same key now refuses.
    EXPECT_FALSE(shows());
}

TEST_F(Menu, TheTutorialListLoadsTheSceneOfTheChosenPosition) {
    const std::string scene = "Tutorial_" + Virtual::Gamemodes().back()->GlobalName;
    // Provides an empty scene under the expected name, so the load has something to open whichever
    // mode is last in the catalogue.
    AddContent("scenes/" + scene + ".json", R"({"children": []})");
    const auto page = Spawn(R"({"MenuTutorial": {"TutorialList": "."}, "UI_SelectBase": {}})");
    // The last position is used because a list that ignored the choice and stayed at its start
    // would then load the wrong scene.
    page->Get<UI_SelectBase>()->Select(static_cast<int>(Virtual::Gamemodes().size()) - 1);
    page->Get<MenuTutorial>()->LoadTutorial();
    Step(2);
    EXPECT_EQ(Scenes::ActiveName(), scene);
}

TEST_F(Menu, TextsGrowOnPhonesUpToALimit) {
    // On Android 8 becomes 24, three times as large; 14 would become 42 by the same factor and is
    // held at 30. A platform that is not in the component's list, here PC, should keep its size.
    for (const auto& [size, platform, shown] : {std::tuple{14, "Android", 30}, {8, "Android", 24}, {14, "PC", 14}}) {
        const auto label = Spawn(
            fmt::format(R"({{"Text": {{"Size": {}}}, "UI_Text_Rescaler": {{"Platforms": ["{}"]}}}})", size, platform));
        EXPECT_EQ(label->Get<Text>()->Size, shown) << size << platform;
    }
}

TEST_F(Menu, AScreenModeAndSizeAreStoredOnlyOnceKeptAndLaterStartsFollowThem) {
    Screen::SetFullScreen(true);
    const auto page = Spawn(R"({
        "Settings_Video_Main": {"AllSettings": ["Mode", "Size"], "ReturnToLastSetting": "Question", "PresetDrop": "Presets"},
        "children": [
            {"name": "Mode", "Settings_Video_ScreenMode": {"Main": "^", "IsGlobalSetting": true}},
            {"name": "Size", "Settings_Video_ScreenResolution": {"Main": "^"}},
            {"name": "Question", "active": false}, {"name": "Presets", "extends": "Dropdown"}]})");
    const auto block = page->Get<Settings_Video_Main>();
    const auto mode = page->GetInChildren<Settings_Video_ScreenMode>();
    const auto size = page->GetInChildren<Settings_Video_ScreenResolution>();
    // Before the player chooses, the game keeps the screen it was started with.
    EXPECT_TRUE(mode->IsOn());
    EXPECT_TRUE(Screen::IsFullScreen());
    // A list of one entry makes index 0 mean 1280 by 720, whatever the machine's own display
    // offers.
    size->ResolutionList = {{1280, 720, 60}};
    // Applies windowed mode and the new size at once, then raises the question that asks whether
    // to keep them.
    const auto change = [&] {
        mode->SetNewSetting(false);
        size->SetNewSetting(0);
        block->ShowReturnMessage();
    };
    change();
    EXPECT_FALSE(Screen::IsFullScreen());
    EXPECT_TRUE(block->ReturnToLastSetting->IsActive());
    // One second past the time allowed, with no answer given, the change has to be undone. The
    // width still reads 0, the value of a missing entry, so nothing was stored in the meantime.
    RunFor(Settings_Video_Main::SecondsToConfirm + 1);
    EXPECT_TRUE(mode->IsOn());
    EXPECT_TRUE(Screen::IsFullScreen());
    EXPECT_EQ(Preferences::GetInt("Screenmanager Resolution Width"), 0);
    change();
    // Answers the question by keeping the change, which is the step that stores it.
    block->DoCloseReturnSettings();
    // Puts the screen back to full, as at another start, so that only the loaded settings can make
    // it windowed again.
    Screen::SetFullScreen(true);
    block->LoadSettingsFromSave();
    EXPECT_FALSE(mode->IsOn());
    EXPECT_FALSE(Screen::IsFullScreen());
    EXPECT_EQ(Preferences::GetInt("Screenmanager Resolution Width"), 1280);
}

TEST_F(Menu, TheDesktopStoreTranslatesIDsAndKeepsItsSaves) {
    using Store = SteamSystemController;
    const auto store = Spawn(R"({"SteamSystemController": {"keyList": [
        {"LocalID": "Win", "GlobalID": "A1"}, {"LocalID": "Top", "GlobalID": "L1", "Type": "Leaderboard"}]}})")
                           ->Get<Store>();
    // A known local name gives its global ID, and an unknown ID comes back unchanged. Only the
    // entry typed Leaderboard is listed; Win has no type and is left out.
    EXPECT_EQ(store->ConvertLocalToGlobal("Top"), "L1");
    EXPECT_EQ(store->ConvertGlobalToLocal("Unknown"), "Unknown");
    EXPECT_THAT(store->GetLeaderboardIds(), testing::ElementsAre("L1"));

    Store::UpdateData("Profile", {1, 2});
    // The saves are copied out before the store is given a container it cannot read. That leaves
    // no Profile behind, and loading the copy brings the same two bytes back.
    const Bytes saves = Store::GetSaves();
    Store::LoadContainer(Bytes{0xff});
    EXPECT_FALSE(Store::LoadData("Profile"));
    Store::LoadContainer(saves);
    EXPECT_EQ(Store::LoadData("Profile"), (Bytes{1, 2}));
}

TEST_F(Menu, StoredVideoChoicesOutOfRangeFallBackToTheFirst) {
    // The values go in before the menu opens, as its start applies them. 77 and -1 lie outside
    // their lists, while 2 is a valid choice that has to come through, which shows that stored
    // values are read at all.
    Preferences::SetInt("Antialiasing", 77);
    Preferences::SetInt("ShadowQuality", -1);
    Preferences::SetInt("Anisotropic", 2);
    OpenMenu();
    EXPECT_EQ(Graphics::Settings().Antialiasing, 0);
    EXPECT_EQ(Graphics::Settings().Shadows, ShadowQuality::Soft);
    EXPECT_EQ(Graphics::Settings().Anisotropic, AnisotropicMode::Forced);
}

TEST_F(Menu, PresetsStoreTheirSwitchesAtOnceAndLeaveTheScreenMode) {
    // Stored before the spawn, so the sync switch starts on and the presets have something to turn
    // off.
    MonoExtensions::SetBool("VSync", true);
    const auto sheet = Spawn(R"({
        "Settings_Video_Main": {"AllSettings": ["Shadows", "Sync", "Mode"], "ReturnToLastSetting": "Question", "PresetDrop": "Dropdown"},
        "children": [
            {"name": "Question"}, {"extends": "Dropdown"},
            {"name": "Shadows", "Settings_Video_ScreenSpaceShadows": {"Main": "^"}},
            {"name": "Sync", "Settings_Video_VSync": {"Main": "^"}},
            {"name": "Mode", "Settings_Video_ScreenMode": {"Main": "^"}},
            {"name": "Windowed", "Image": {}, "Settings_Video_ShowScreenMode": {"Image": ".", "Main": "Mode"}}]})");
    const auto video = sheet->Get<Settings_Video_Main>();
    const auto button = sheet->GetInChildren<Settings_Video_ShowScreenMode>();
    EXPECT_TRUE(Screen::VSync());
    // Windowed mode is the player's own choice here; the presets that follow must not touch it.
    button->Main->SetNewSetting(false);
    // The pairs are a preset and the shadow value it should store. Preset 2 stands in the middle,
    // so the value goes from 0 to 1 and back to 0, and a switch that only moved one way would be
    // caught.
    for (const auto& [preset, shadows] : {std::pair{1, 0}, {2, 1}, {0, 0}}) {
        video->ApplyPreset(preset);
        // Before the deferred save.
        EXPECT_EQ(Preferences::GetInt("ScreenSpaceShadowsB", -1), shadows);
        // The default of -1 tells a switch that was never stored from one stored as off.
        EXPECT_EQ(Preferences::GetInt("VSyncB", -1), 0);
        EXPECT_FALSE(Screen::VSync());
        // Gives the deferred save its frames, then checks that it did not bring the screen mode
        // back either.
        Step(3);
        EXPECT_FALSE(button->Main->IsOn());
        EXPECT_EQ(button->Image->Color, button->Hightlight);
    }
}

TEST_F(Menu, SmallHelpersFillInTheirWidgets) {
    const auto page = Spawn(R"({
        "Canvas": {"Space": "World"}, "scale": 3, "FixUI": {}, "UI_SelectableFix": {"go": "Button"},
        "WorkshopUI": {"LoadingInProgress": "Range"}, "WorkshopPageNumber": {"PageText": "Range", "Main": "."},
        "Settings_Video_VRAM_Info": {"Fill": "Memory", "Info": "Memory", "AddMemory": 268435456},
        "children": [{"extends": "Button"}, {"name": "Range", "Text": {}}, {"name": "Memory", "Text": {}, "Image": {}}]})");
    // The offset is the end of the range shown: with 25 items to a page, 50 reads as 26-50.
    page->Get<WorkshopUI>()->LocalOffset = 50;
    page->Get<Settings_Video_VRAM_Info>()->Refresh();
    Step();
    EXPECT_EQ(page->Get<Canvas>()->Space, CanvasSpace::Overlay);
    EXPECT_EQ(Widgets::Focused(), page->Find("Button")->Get<Control>());
    EXPECT_EQ(page->Find("Range")->Get<Text>()->GetText(), "26-50");
    // AddMemory is 268435456 bytes, or 256 times 1024 times 1024, hence 256 of 1024 and a bar
    // filled to 0.25.
    EXPECT_EQ(page->Find("Memory")->Get<Text>()->GetText(), "256 / 1024");
    EXPECT_FLOAT_EQ(page->Find("Memory")->Get<Image>()->FillAmount, 0.25f);
}

TEST_F(Menu, SlowFramesLowerTheTerrainAndTheShaders) {
    Preferences::SetInt("ShaderLOD", 300);
    const auto land = Spawn(
        R"({"LodController": {}, "Terrain": {}, "TerrainOptimization": {"t": ".", "Settings": [{"GradeList": [{}, {"TreeDistance": 80}]}]}})");
    // Frames of 0.04 seconds make 25 to the second, so this is 14 seconds of slow play, not yet
    // enough to lower anything.
    Step(25 * 14, 0.04f);
    EXPECT_EQ(Graphics::Settings().ShaderDetail, 300);
    // Two more seconds, 16 in all, cross the limit. The shader detail is halved from 300 to 150
    // and the terrain takes its second grade, the last one, so it counts as fully optimized.
    Step(25 * 2, 0.04f);
    EXPECT_EQ(Preferences::GetInt("ShaderLOD"), 150);
    EXPECT_EQ(land->Get<Terrain>()->TreeDistance, 80);
    EXPECT_TRUE(land->Get<TerrainOptimization>()->MaxOptimized);
}

TEST_F(Menu, WorkshopPagingStaysWithinTheResult) {
    WorkshopUI browser;
    // Each row starts from the offset the row before it left, so their order matters. A step back
    // at 25 stays at 25, and a step on at 100 of 100 stays at 100. Two offsets share a target: 25
    // and 50 give 1, 75 and 100 give 2.
    for (const auto& [total, direction, offset, page] : {std::array{40, 1, 25, 1},
                                                         {100, -1, 25, 1},
                                                         {100, 1, 50, 1},
                                                         {100, 1, 75, 2},
                                                         {100, 1, 100, 2},
                                                         {100, 1, 100, 2}}) {
        browser.LastResult.Total = total;
        browser.AddDirection(direction);
        EXPECT_EQ(browser.LocalOffset, offset);
        EXPECT_EQ(browser.GetTarget(), page);
    }
}

TEST_F(Menu, TheWorkshopOpensOnItsBrowserWhereASecondPressTurnsAVoteRound) {
    const auto workshop = Spawn(R"({
        "WorkshopSwitcher": {"Pages": [
            {"PageValue": "Browser", "EnableObjects": ["Tile"]}, {"PageValue": "UploadUtil", "EnableObjects": ["Upload"]}]},
        "children": [{"name": "Upload"}, {
            "name": "Tile", "active": false,
            "WorkshopUI_Helper": {"LikeSelected": "Liked", "LikeNormal": "Like", "DislikeSelected": "Disliked", "DislikeNormal": "Dislike"},
            "children": [{"name": "Liked"}, {"name": "Like"}, {"name": "Disliked"}, {"name": "Dislike"}]}]})");
    // The upload page was spawned active and the tile hidden, so this shows that the switcher
    // chose the browser by itself.
    EXPECT_FALSE(workshop->Find("Upload")->IsActive());
    const auto tile = workshop->GetInChildren<WorkshopUI_Helper>();
    using Tile = WorkshopUI_Helper;
    // The rows follow one another on the same tile. Like sets the vote, Like again turns it into a
    // dislike, Dislike then turns that back into a like, and a last Dislike sets it to dislike.
    for (const auto& [press, liked] :
         {std::pair{&Tile::Like, true}, {&Tile::Like, false}, {&Tile::Dislike, true}, {&Tile::Dislike, false}}) {
        ((*tile).*press)();
        EXPECT_EQ(tile->LikeSelected->IsActive(), liked);
        EXPECT_EQ(tile->DislikeSelected->IsActive(), !liked);
    }
}

TEST_F(Menu, TheImporterReportsItsBandsAndStopsAtAnUnreadableFile) {
    Spawn(R"({"WorkshopImporter": {}})");
    for (const char* kind : {"Mesh", "Texture", "Material", "Terrain"})
        data.Write(fmt::format("map/{}Data.dat", kind), "x");
    std::vector<int> percents;
    bool ended = false;
    // Clears the list first, so it holds the progress of the latest import only. Frames are
    // stepped while polling because the import goes on over time. Adding 0.5 rounds to the nearest
    // percent; without it a float just under 60 would be cut to 59.
    const auto read = [&](const std::function<bool()>& finished) {
        percents.clear();
        WorkshopImporter::ReadScene(
            data / "map", [&] { ended = true; },
            [&](float progress) { percents.push_back(static_cast<int>(progress * 100 + 0.5f)); });
        return support::PollUntil([&] {
            Step();
            return finished();
        });
    };
    // The hierarchy file is the one not written yet. The import has to name it once in the log and
    // stop without calling the end callback.
    EXPECT_TRUE(read([&] { return log.Count("HierarchyData.dat") == 1; }));
    EXPECT_FALSE(ended);
    data.Write("map/HierarchyData.dat", "x");
    EXPECT_TRUE(read([&] { return ended; }));
    // With the missing file in place the same folder runs through to 100, and the steps have to
    // arrive in this order, the repeated 10 included.
    EXPECT_EQ(percents, (std::vector{10, 10, 50, 60, 80, 100}));
}

} // namespace
