#include "game/framework/loading/LoadingManager.h"

#include "game/framework/CustomBehaviour.h"
#include "game/framework/Virtual.h"
#include "game/framework/loading/SceneLoadingManager.h"
#include "game/framework/resources/ObjectInPool.h"
#include "game/framework/resources/SpriteDatabase.h"

namespace game {

REGISTER_COMPONENT(LoadingManager, Component);

void LoadingManager::Describe(TypeInfo<LoadingManager>& type) {
    type.Field("LoadingPanel", &LoadingManager::LoadingPanel)
        .Field("ServerName", &LoadingManager::ServerName)
        .Field("GamemodeName", &LoadingManager::GamemodeName)
        .Field("MapName", &LoadingManager::MapName)
        .Field("Loading", &LoadingManager::Loading)
        .Field("Background", &LoadingManager::Background);
}

void LoadingManager::OnCreate() {
    ObjectInPool::instance->ClearPool();
    SpriteDatabase::ClearDatabase();
    Loading->FillAmount = 0;
    const Asset<GamemodeDB> CurrentGamemode = Virtual::onServer() ? Virtual::getGamemode() : nullptr;
    if (SceneLoadingManager::CurrentTarget == SceneTarget::Disconnect && Virtual::onServer()) {
        LoadingPanel->SetActive(false);
        Log::Info("Disconnection!");
        Virtual::v->Disconnect(false);
        SceneLoadingManager::CurrentTarget = SceneTarget::LocalScene;
    } else {
        ShowRoom(CurrentGamemode.get());
    }
    ShowBackground(CurrentGamemode.get());
    CustomBehaviour::SceneAwaked = true;
}

void LoadingManager::ShowRoom(const GamemodeDB* mode) {
    const bool known = mode && Virtual::getMap();
    LoadingPanel->SetActive(known);
    if (!known) return;
    ServerName->SetText(Text::Escape(Virtual::ServerName()));
    MapName->SetText(Virtual::ServerShowMapName());
    GamemodeName->SetText(mode->ShowName());
}

void LoadingManager::ShowBackground(const GamemodeDB* mode) {
    const bool toMap = mode && SceneLoadingManager::CurrentTarget != SceneTarget::LocalScene;
    if (const GamemodeMapDB* map = toMap ? mode->FindMap(SceneLoadingManager::MapName) : nullptr)
        Background->Picture = map->GetIconByScreenSize();
    else if (SpriteDatabase::instance)
        Background->Picture = SpriteDatabase::instance->RandomMenuLoadingScreen();
}

Routine LoadingManager::LoadTarget() {
    Content::ReleaseUnused();
    const std::shared_ptr<SceneLoad> LoadingOperation = Scenes::LoadAsync(SceneLoadingManager::NextLoadSceneName);
    // Held back, so that the full bar is seen.
    LoadingOperation->AllowActivation = false;
    while (LoadingOperation->Progress() < SceneLoad::ProgressWhenBuilt) {
        Loading->FillAmount = LoadingOperation->Progress();
        co_await NextFrame();
    }
    Loading->FillAmount = 1;
    SceneLoadingManager::NewMap = false;
    LoadingOperation->AllowActivation = true;

    // Still here: the scene could not be loaded, or another request replaced it.
    co_await LoadingOperation;
    co_await NextFrame();
    if (SceneLoadingManager::NextLoadSceneName == "Menu") co_return;
    Virtual::SetMessageSending(true);
    SceneLoadingManager::Disconnection();
}

} // namespace game
