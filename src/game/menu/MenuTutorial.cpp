/*
 * Fills and answers the tutorial page, and shows a timed promotion panel. Both depend on the
 * TutorialEnded flag of the saved record: CloseTutorial sets it, and the panel stays away until it
 * is set.
 */
#include "game/menu/MenuTutorial.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/framework/Virtual.h"
#include "game/menu/MenuSwitcher.h"
#include "game/menu/widgets/UI_SelectBase.h"
#include "game/profile/SaveController.h"

#include <cstdlib>

namespace game {

REGISTER_COMPONENT(MenuTutorial, MenuBaseScript);

void MenuTutorial::Describe(TypeInfo<MenuTutorial>& type) {
    type.Field("MenuController", &MenuTutorial::MenuController)
        .Field("TutorialList", &MenuTutorial::TutorialList)
        .Action("LoadTutorial", &MenuTutorial::LoadTutorial)
        .Action("CloseTutorial", &MenuTutorial::CloseTutorial);
}

void MenuTutorial::TheMenuOpened() {
    // Rebuilt at each opening in the order of Virtual::Gamemodes(), because LoadTutorial uses the
    // selected position as an index into that same list.
    TutorialList->ContainerPool.clear();
    for (const Asset<GamemodeDB>& mode : Virtual::Gamemodes())
        TutorialList->ContainerPool.emplace_back(mode->ShowName(), mode->Icon2x1());
}

void MenuTutorial::LoadTutorial() {
    Scenes::Load("Tutorial_" + Virtual::Gamemodes().at(TutorialList->CurrentSelected)->GlobalName);
}

void MenuTutorial::CloseTutorial() {
    Virtual::Save()->Data.TutorialEnded = true;
    MenuController->OpenPage(MainMenuPage::Menu);
}

REGISTER_COMPONENT(GetOnSteam, Component);

void GetOnSteam::Describe(TypeInfo<GetOnSteam>& type) {
    type.Field("All", &GetOnSteam::All)
        .Field("Key", &GetOnSteam::Key)
        .Field("URL", &GetOnSteam::URL)
        .Action("Open", &GetOnSteam::Open)
        .Action("Close", &GetOnSteam::Close);
}

void GetOnSteam::OnCreate() {
    if (!Virtual::Save() || !Virtual::Save()->Data.TutorialEnded) return;
    const double now = DateTime::UtcNow().Seconds;
    // With nothing stored, the time since the last showing is the whole of now. A stored 1000000
    // still blocks the panel at 1086400, exactly a day later, and lets it through a second after
    // that.
    if (now - std::strtod(Preferences::GetString(Key, "0").c_str(), nullptr) <= DateTime::SecondsInDay) return;
    Preferences::SetString(Key, fmt::format("{:.0f}", now));
    // Showed changes together with the object, so OnUpdate reacts to the back button only while
    // the panel is up.
    All->SetActive(Showed = true);
}

void GetOnSteam::OnUpdate() {
    if (Showed && BackPressed()) Close();
}

void GetOnSteam::Open() {
    Platform::OpenLink(URL);
}

} // namespace game
