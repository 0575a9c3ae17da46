/*
 * Fills the loading screen and then replaces it with the scene that the stored target asks for.
 * OnCreate reads the target and picks the picture, and in a room it also notes the map's scene;
 * Load, started by OnStart, makes the switch and moves the bar. Both halves share `target`,
 * `mapScene` and the preference "LoadTarget", which Load reads again because the first half may
 * have changed it.
 */
#include "game/framework/loading/LoadProgress.h"

#include "engine/platform/Preferences.h"
#include "game/framework/CustomBehaviour.h"
#include "game/framework/Virtual.h"
#include "game/framework/resources/ObjectInPool.h"
#include "game/framework/resources/SpriteDatabase.h"

namespace game {

REGISTER_COMPONENT(LoadProgress, Component);

void LoadProgress::Describe(TypeInfo<LoadProgress>& type) {
    type.Field("Loading", &LoadProgress::Loading)
        .Field("Background", &LoadProgress::Background)
        .Field("GamemodeIcon", &LoadProgress::GamemodeIcon)
        .Field("ShowIcon", &LoadProgress::ShowIcon)
        .Field("isWorkshopMap", &LoadProgress::isWorkshopMap)
        .Field("WaitDownload", &LoadProgress::WaitDownload);
}

void LoadProgress::OnCreate() {
    Loading->FillAmount = 0;
    target = Preferences::GetInt("LoadTarget", RoomMap);
    if (Virtual::onServer())
        ShowRoom();
    else
        ShowMenuPicture();
    CustomBehaviour::SceneAwaked = !isWorkshopMap;
}

void LoadProgress::ShowMenuPicture() {
    if (SpriteDatabase::instance) Background->Picture = SpriteDatabase::instance->RandomMenuLoadingScreen();
    // Sends Load down its menu branch, whatever room target was left in the preference. `target`
    // keeps the old value, so a request for the level editor still gets through.
    Preferences::SetInt("LoadTarget", Menu);
    if (ShowIcon) GamemodeIcon->Object().SetActive(false);
}

void LoadProgress::ShowRoom() {
    const Asset<GamemodeDB> mode = Virtual::getGamemode();
    if (!mode) {
        Log::Error("Gamemode info not found in room Data!");
        VelmoraNetwork::Disconnect();
        return;
    }
    if (ShowIcon) GamemodeIcon->Picture = ObjectInPool::instance->LoadOnce<Picture>(mode->Gamemode_Icon_Path);
    const GamemodeMapDB* map = ChooseMap(*mode);
    if (!map) return;
    // Noted before the picture is loaded, so that a failure there does not keep the map from
    // opening.
    mapScene = map->GlobalName;
    try {
        Background->Picture = map->GetIconByScreenSize();
    } catch (const std::runtime_error& error) {
        Log::Error("LoadProgress error on loadingscreen set 1 \n{}", error.what());
        Background->Picture = SpriteDatabase::instance->DefaultLoadingScreen();
    }
}

// Null leaves `mapScene` empty, and Load then has no map to open. A named map that the mode lacks
// only gives null, while a room without a map also leaves the network.
const GamemodeMapDB* LoadProgress::ChooseMap(const GamemodeDB& mode) const {
    if (target == NamedMap) {
        const int mapID = mode.FindMapID(Preferences::GetString("LoadTargetMap"));
        Log::Info("MapID {}", mapID);
        AdditionInfo = Preferences::GetString("LoadTargetAddition");
        return mode.MapAt(mapID);
    }
    const GamemodeMapDB* map = Virtual::getMap();
    if (!map) {
        Log::Error("Map info not found in room Data!");
        VelmoraNetwork::Disconnect();
    }
    return map;
}

Routine LoadProgress::Load() {
    while (isWorkshopMap && WaitDownload) co_await NextFrame();
    ObjectInPool::instance->ClearPool();
    const int stored = Preferences::GetInt("LoadTarget", Menu);
    if (target == LevelEditor || stored == LevelEditor) {
        Preferences::SetInt("LoadTarget", Menu);
        co_await LoadScene("LevelEditor");
    } else if (stored == Menu) {
        Virtual::v->DisconnectNetwork();
        // PreloadBundle reports 1 at once, so the bar goes to 0.5 here and to 0.75 after the next
        // call, and LoadScene fills the last quarter.
        ObjectInPool::PreloadBundle(ObjectInPool::GamemodesDB().MenuBundles, {},
                                    [this](float progress) { Loading->FillAmount = progress / 2; });
        ObjectInPool::PreloadBundle({"menu"}, {},
                                    [this](float progress) { Loading->FillAmount = 0.5f + progress / 4; });
        co_await LoadScene("Menu");
    } else if ((stored == RoomMap || stored == NamedMap) && !mapScene.empty()) {
        co_await LoadScene(mapScene);
    }
}

Routine LoadProgress::LoadScene(std::string name) {
    const std::shared_ptr<SceneLoad> load = Scenes::LoadAsync(name);
    while (!load->IsDone()) {
        co_await EndOfFrame();
        // Half of the scene's progress gives 0.75 + 0.5 / 4 = 0.875.
        Loading->FillAmount = 0.75f + load->Progress() / 4;
    }
}

} // namespace game
