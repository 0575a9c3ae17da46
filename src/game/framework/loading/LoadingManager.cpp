#include "game/framework/loading/LoadingManager.h"

#include "engine/content/ContentError.h"
#include "game/framework/CustomBehaviour.h"
#include "game/framework/Virtual.h"
#include "game/framework/loading/SceneLoadingManager.h"
#include "game/framework/resources/ObjectInPool.h"
#include "game/framework/resources/SpriteDatabase.h"

#include <algorithm>
#include <set>

namespace game {
namespace {

/// Notes whether this part of a prefab's source holds a synced view, and which prefabs it extends.
void ReadSource(const Json& part, bool& synced, std::vector<std::string>& extended) {
    if (part.IsArray())
        for (const Json& item : part.Items()) ReadSource(item, synced, extended);
    if (!part.IsObject()) return;
    for (const auto& [key, value] : part.Members()) {
        if (key == "VelmoraSyncView") synced = true;
        if (key == "extends" && value.IsString()) {
            const std::string& name = value.AsString();
            extended.push_back(name.substr(name.rfind('/') + 1));
        }
        ReadSource(value, synced, extended);
    }
}

/// The prefabs that other players can copy in a match: those with a synced view of their own or from a prefab that
/// they extend. Their templates are built while the map loads, so that the first copy of each in the match does not
/// build it in the middle of play. A partial prefab is only a base for others, and cannot be built alone.
std::vector<std::string> CopiedInPlay() {
    std::vector<std::pair<std::string, std::vector<std::string>>> sources;
    std::set<std::string, std::less<>> synced;
    std::set<std::string, std::less<>> partial;
    for (std::string& name : Content::Names("prefabs")) {
        bool hasView = false;
        std::vector<std::string> extended;
        const std::string plain = name.substr(name.rfind('/') + 1);
        try {
            if (const Json* source = Content::Source("prefabs", name)) {
                ReadSource(*source, hasView, extended);
                if (source->IsObject() && source->Find("partial")) partial.insert(plain);
            }
        } catch (const std::exception& error) {
            Log::Warning("{}", error.what());
        }
        if (hasView) synced.insert(plain);
        sources.emplace_back(plain, std::move(extended));
    }
    for (bool grown = true; grown;) {
        grown = false;
        for (const auto& [name, extended] : sources)
            if (!synced.contains(name) &&
                std::ranges::any_of(extended, [&](const std::string& base) { return synced.contains(base); })) {
                synced.insert(name);
                grown = true;
            }
    }
    std::vector<std::string> built;
    std::ranges::set_difference(synced, partial, std::back_inserter(built));
    return built;
}

/// A broken prefab is left to fail where it is copied, as it would have without this.
void BuildTemplate(const std::string& name) {
    try {
        Prefabs::Find(name);
    } catch (const std::exception& error) {
        Log::Warning("{}", error.what());
    }
}

} // namespace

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
    const bool toMatch = SceneLoadingManager::NextLoadSceneName != "Menu";
    const std::vector<std::string> templates = toMatch ? CopiedInPlay() : std::vector<std::string>();
    std::size_t built = 0;
    while (LoadingOperation->Progress() < SceneLoad::ProgressWhenBuilt) {
        Loading->FillAmount = LoadingOperation->Progress();
        if (built < templates.size()) BuildTemplate(templates[built++]);
        co_await NextFrame();
    }
    for (; built < templates.size(); ++built) BuildTemplate(templates[built]);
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
