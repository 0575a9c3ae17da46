/*
 * Checks the services that the rest of the game leans on: text formats, the per-frame task queue,
 * calls from other threads, the object pool, map records, avatars, music and the loading scenes.
 * Several of them are reached through a static instance that the GameTest fixture must have set
 * up, and they do their work as frames pass, so a test queues something, steps the world and then
 * looks at the result. Content written with AddContent has to be there before the scene or prefab
 * that uses it is loaded.
 */
#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/MusicController.h"
#include "game/framework/TaskOnFrame.h"
#include "game/framework/ThreadHelper.h"
#include "game/framework/loading/SceneLoadingManager.h"
#include "game/framework/resources/ObjectInPool.h"
#include "game/framework/resources/SpriteDatabase.h"
#include "support/GameTest.h"

#include <thread>

namespace {

using namespace game;
using Framework = support::GameTest;
using testing::ElementsAre;

TEST_F(Framework, HelpersKeepTheirFormats) {
    // The channel is cut, not rounded: 0.5 of 255 is 127.5 and is written 7F.
    EXPECT_EQ(MonoExtensions::ColorToHex({1, 0.5f, 0}), "#FF7F00");
    // Seconds are rounded before they are split, so 59.6 carries into 1:00. Minutes run past 59
    // without hours, and negative times read 0:00.
    for (auto [seconds, text] : std::initializer_list<std::pair<float, std::string_view>>{
             {0, "0:00"}, {65.4f, "1:05"}, {125.5f, "2:06"}, {59.6f, "1:00"}, {3599.9f, "60:00"}, {-3, "0:00"}})
        EXPECT_EQ(MonoExtensions::getTime(seconds), text) << seconds;
    EXPECT_EQ(ExtendMethods::CalculateSum("abc"), 5237964368772089671u);
    EXPECT_EQ(DateTime::Parse("23-05-17 12:34:56", "%y-%m-%d %H:%M:%S")->ToString(), "05/17/2023 12:34:56");
}

TEST_F(Framework, TasksRunATenthAFrameAndMayJumpTheQueue) {
    std::vector<int> ran;
    TaskOnFrame& queue = *TaskOnFrame::instance;
    // With 35 tasks queued, a tenth is 3 for this frame: this one, the -1 it puts at the front,
    // and 0. The exception uses up a place but must not stop the tasks behind it.
    queue.AddTask([&] {
        queue.AddTaskFirst([&] { ran.push_back(-1); });
        throw std::runtime_error("dropped");
    });
    for (int i = 0; i < 34; ++i) queue.AddTask([&, i] { ran.push_back(i); });
    Step();
    EXPECT_THAT(ran, ElementsAre(-1, 0));
}

TEST_F(Framework, CallsFromOtherThreadsRunInBatches) {
    int ran = 0;
    // Joined before the first Step, so all 300 calls are waiting by then. They only run inside
    // Step, on this thread, which is why a plain int is enough.
    std::thread([&] {
        for (int i = 0; i < 300; ++i) ThreadHelper::DoInvoke([&] { ++ran; });
    }).join();
    std::vector<int> batches;
    for (int frame = 0; frame < 4; ++frame) {
        Step();
        batches.push_back(std::exchange(ran, 0));
    }
    // Each frame takes half of what waits, but at least 60 if there are so many: 150 of 300, 75 of
    // 150, 60 of 75 and then the last 15.
    EXPECT_THAT(batches, ElementsAre(150, 75, 60, 15));
}

TEST_F(Framework, ThePoolKeepsOneEntryForEachPathUntilCleared) {
    ObjectInPool& pool = *ObjectInPool::instance;
    // Reads the pool's count through its type description, as the Json value that Write gives.
    const auto count = [&] { return pool.Type().FindState("Count")->Write(pool); };
    EXPECT_EQ(pool.FindOrLoadInPool("Spinner"), pool.FindOrLoadInPool("Spinner"));
    EXPECT_TRUE(pool.LoadOnce<Picture>("Emblem"));
    EXPECT_FALSE(pool.FindOrLoadInPool("../scenes/Menu"));
    // Two requests for Spinner share one entry. The picture from LoadOnce and the path that leads
    // out of the folder add none.
    EXPECT_EQ(count(), Json(1));
    EXPECT_THROW(pool.FindOrLoadInPool<Picture>("Spinner"), std::bad_any_cast);
    // The name of a copy must lead to the entry of its original, so the "(Clone)" ending may not
    // get in the way.
    pool.UnloadObject("Spinner (Clone)");
    EXPECT_EQ(count(), Json(0));
    // The argument is evaluated first and loads Spinner into the pool again; unloading by object
    // then has to bring the count back to 0.
    pool.UnloadObject(Instantiate(*pool.FindOrLoadInPool("Spinner")));
    EXPECT_EQ(count(), Json(0));
}

TEST_F(Framework, AMapRecordFromAPeerIsHarmless) {
    const GamemodeMapDB& village = *Virtual::Gamemodes()[0]->FindMap("Village");
    EXPECT_EQ(GamemodeMapDB::Deserialize(village.Serialize())->Icon2x1(), village.Icon2x1());
    // Text that is not Base64, empty text, and valid Base64 whose JSON has a field of the wrong
    // type must all give no record instead of an exception.
    for (const std::string& text : {std::string("!"), std::string(), ToBase64(ToBytes(R"({"LocalNames": 3})"))})
        EXPECT_FALSE(GamemodeMapDB::Deserialize(text)) << text;

    const auto wild =
        GamemodeMapDB::Deserialize(ToBase64(ToBytes(R"({"GlobalName": "X", "Icon2x1_Path": "/etc/passwd"})")));
    EXPECT_EQ(wild->ShowName(), "X");
    // A path that leads to no picture of the game gives the default icon, while the rest of the
    // record stays usable.
    EXPECT_EQ(wild->Icon2x1(), SpriteDatabase::instance->Default2x1);
}

TEST_F(Framework, AvatarsComeOnlyOverHttpsAndFailOnce) {
    SpriteDatabase& sprites = *SpriteDatabase::instance;
    std::vector<std::string> failed;
    sprites.OnError.Add(&sprites, [&](const std::string& url, SpriteLoadingError) { failed.push_back(url); });
    // Each address is asked for twice and answers with the default picture at once. The number and
    // the empty string report no error; the other two report one each, not one per request.
    for (int i = 0; i < 2; ++i)
        for (const char* url : {"12345", "", "file:///etc/passwd", "http://127.0.0.1:1/a.png"})
            EXPECT_EQ(sprites.FindOrStartLoadAvatarSprite(url, IconType::Scale1x1), sprites.Default1x1);
    RunUntil([&] { return failed.size() > 1; }, 1e5f);
    EXPECT_THAT(failed, ElementsAre("file:///etc/passwd", "http://127.0.0.1:1/a.png"));
}

TEST_F(Framework, MusicCrossFadesAndFollowsTheSetting) {
    const std::string music = R"({"extends": "Music", "with": {"clips": ["Coin"]}, "AudioSource": {"Volume": 0.8}})";
    const Ref<AudioSource> first = Spawn(music)->Get<AudioSource>();
    RunFor(1.5f);
    // Half of the 0.8 after 1.5 seconds of fading in. The next two seconds take it past the end of
    // the fade, so that the setting alone decides the volume below.
    EXPECT_NEAR(first->Volume, 0.4f, 0.02f);
    RunFor(2);
    Preferences::SetFloat("MusicVolume", 0.5f);
    Step();
    EXPECT_FLOAT_EQ(first->Volume, 0.4f);

    Spawn(music);
    RunFor(1);
    // The second track makes the first fade from 0.4: it is at half after one second, and its
    // object is gone shortly after two.
    EXPECT_NEAR(first->Volume, 0.2f, 0.02f);
    RunFor(1.1f);
    EXPECT_FALSE(first);
}

TEST_F(Framework, TheLoadingSceneCyclesTipsAndNeverHangs) {
    // Cleared by hand, since the flag is static and might still be set from an earlier scene.
    CustomBehaviour::SceneAwaked = false;
    SceneLoadingManager::LoadLocalScene("Empty");
    Step();
    EXPECT_TRUE(CustomBehaviour::SceneAwaked);
    EXPECT_EQ(Scenes::Find("Tip")->Get<Text>()->GetText(), Translate("tip.help"));
    EXPECT_TRUE(RunUntil([] { return Scenes::ActiveName() == "Empty"; }));

    // The tip after the largest int must be 0 again, not an overflow. The default of -1 below
    // keeps a missing entry from passing as 0.
    Preferences::SetInt("LastTip", INT32_MAX);
    SceneLoadingManager::LoadLocalScene("NoSuchMap", "NoSuchMap");
    Step();
    EXPECT_EQ(Preferences::GetInt("LastTip", -1), 0);
    EXPECT_TRUE(RunUntil([] { return Scenes::ActiveName() == "Menu"; }));
}

TEST_F(Framework, TheLoadingSceneBuildsTheTemplatesThatOthersCopyInPlay) {
    // Rewrites the sources under the same names, so a later Find shows by its tag whether it used
    // the template built while loading or the current source.
    const auto write = [&](const char* tag) {
        const std::string synced = fmt::format(R"({{"tag": "{}", "VelmoraSyncView": {{}}}})", tag);
        AddContent("prefabs/Synced.json", synced);
        AddContent("prefabs/SyncedKind.json", R"({"extends": "Synced"})");
        AddContent("prefabs/Unsynced.json", fmt::format(R"({{"tag": "{}"}})", tag));
    };
    write("Before");
    AddContent("prefabs/BrokenSynced.json", R"({"VelmoraSyncView": {"NoSuchField": 1}})");
    // A base that only its extensions complete, as a dropped weapon is completed by each weapon's drop.
    AddContent(
        "prefabs/SyncedBase.json",
        R"({"partial": true, "params": {"model": ""}, "VelmoraSyncView": {}, "ModelRenderer": {"Model": "$model"}})");
    AddContent("prefabs/SyncedBaseKind.json",
               R"({"extends": "SyncedBase", "with": {"model": "Chair"}, "tag": "Before"})");
    SceneLoadingManager::LoadLocalScene("Empty");
    EXPECT_TRUE(RunUntil([] { return Scenes::ActiveName() == "Empty"; }));
    // The broken one alone is reported: no partial base, the game's own included, is built by itself.
    std::vector<std::string> warnings;
    for (const LogLine& line : log.Lines())
        if (line.Level == LogLevel::Warning) warnings.push_back(line.Text);
    EXPECT_THAT(warnings, ElementsAre(testing::HasSubstr("BrokenSynced")));

    // What was built while loading is what the match copies, even if the source changes after.
    write("After");
    EXPECT_EQ(Prefabs::Find("Synced")->Tag(), "Before");
    EXPECT_EQ(Prefabs::Find("SyncedKind")->Tag(), "Before");
    AddContent("prefabs/SyncedBaseKind.json",
               R"({"extends": "SyncedBase", "with": {"model": "Chair"}, "tag": "After"})");
    EXPECT_EQ(Prefabs::Find("SyncedBaseKind")->Tag(), "Before");
    // Has no VelmoraSyncView, so it was not built while loading and is read from the changed
    // source now.
    EXPECT_EQ(Prefabs::Find("Unsynced")->Tag(), "After");
    EXPECT_THROW(Prefabs::Find("BrokenSynced"), ContentError);
}

TEST_F(Framework, APassingSceneLeadsOnToTheNext) {
    AddContent("scenes/Porch.json", R"({"children": [{"LoadNextScene": {"NextScene": "Hall"}}]})");
    AddContent("scenes/Hall.json", R"({"children": []})");
    Scenes::Load("Porch");
    EXPECT_TRUE(RunUntil([] { return Scenes::ActiveName() == "Hall"; }));
}

TEST_F(Framework, TheOlderLoadingScreenReturnsToTheMenuOutsideARoom) {
    const auto screen =
        Spawn(R"({"Image": {}, "LoadProgress": {"Loading": ".", "Background": ".", "GamemodeIcon": "Icon"},
                                  "children": [{"name": "Icon", "Image": {}}]})");
    // Checked without a step in between: the icon must be hidden as soon as the screen is spawned.
    EXPECT_FALSE(screen->Find("Icon")->IsActive());
    EXPECT_TRUE(RunUntil([] { return Scenes::ActiveName() == "Menu"; }));
}

} // namespace
