#pragma once

#include "game/menu/MenuBaseScript.h"

namespace game {

/// Lists a tutorial for each game mode.
class MenuTutorial : public MenuBaseScript {
public:
    static void Describe(TypeInfo<MenuTutorial>& type);

    void TheMenuOpened() override;
    /// Loads the scene of the chosen mode.
    void LoadTutorial();
    void CloseTutorial();

    Ref<MenuSwitcher> MenuController;
    Ref<UI_SelectBase> TutorialList;
};

/// Promotes the desktop version once a day, after the tutorial.
class GetOnSteam : public Component {
public:
    static void Describe(TypeInfo<GetOnSteam>& type);

    void Open();
    void Close() { All->SetActive(Showed = false); }

    Ref<SceneObject> All;
    /// The preference that holds the time of the last showing.
    std::string Key;
    std::string URL;
    bool Showed = false;

private:
    void OnCreate() override;
    void OnUpdate() override;
};

} // namespace game
