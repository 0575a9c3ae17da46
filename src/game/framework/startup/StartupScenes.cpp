/*
 * Leads the player from the policy prompt through the logo and into the following scenes, each
 * component loading the scene named in its own field. PreLogo stores the answer under the "Policy"
 * preference and looks it up again on later starts, while LogoStart waits for a flag set from
 * outside through its "End" action.
 */
#include "game/framework/startup/StartupScenes.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/framework/Virtual.h"
#include "services/Analytics.h"

namespace game {

REGISTER_COMPONENT(PreLogo, Component);
REGISTER_COMPONENT(LogoStart, Component);
REGISTER_COMPONENT(LoadNextScene, Component);

void PreLogo::Describe(TypeInfo<PreLogo>& type) {
    type.Field("NextScene", &PreLogo::NextScene)
        .Field("URL", &PreLogo::URL)
        .Field("Link", &PreLogo::Link)
        .Action("Accept", &PreLogo::Accept)
        .Action("OpenPolicy", &PreLogo::OpenPolicy);
}

void PreLogo::OnCreate() {
    if (Link) Link->SetActive(!URL.empty());
    if (Preferences::GetInt("Policy") != 0) Scenes::Load(NextScene);
}

void PreLogo::Accept() {
    Preferences::SetInt("Policy", 1);
    // Saved before the scene changes, so that the answer does not depend on a later save.
    Preferences::Save();
    Scenes::Load(NextScene);
}

void PreLogo::OpenPolicy() const {
    Platform::OpenLink(URL);
}

void LogoStart::Describe(TypeInfo<LogoStart>& type) {
    type.Field("NextSceneBundling", &LogoStart::NextSceneBundling)
        .Field("Ended", &LogoStart::Ended)
        .Action("End", &LogoStart::End);
}

void LogoStart::OnStart() {
    services::Analytics::Send("GameOpened", {{"UTC_Time", DateTime::UtcNow().ToString()}});
    services::Analytics::Send("Platform", {{"Platform", std::string(EnumName(Virtual::Platform))}});
    Time::SetScale(1);
    Start(LoadWhenEnded());
}

// Checks the flag once a frame, so without a call to End no scene is loaded; if Ended is already
// set, loading begins without a wait.
Routine LogoStart::LoadWhenEnded() {
    while (!Ended) co_await EndOfFrame();
    Log::Info("Start scene loading");
    const std::shared_ptr<SceneLoad> load = Scenes::LoadAsync(NextSceneBundling);
    Log::Info("Start scene loading async");
    co_await load->WhenBuilt();
    Log::Info("Scene loaded");
}

void LoadNextScene::Describe(TypeInfo<LoadNextScene>& type) {
    type.Field("NextScene", &LoadNextScene::NextScene);
}

} // namespace game
