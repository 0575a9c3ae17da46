#pragma once

#include "game/framework/Virtual.h"
#include "game/menu/MenuBaseScript.h"

namespace game {

/// One platform's set of widgets for a page.
struct PlatformContainer {
    static void Describe(TypeInfo<PlatformContainer>& type);

    GamePlatform Platform = GamePlatform::Android;
    Ref<SceneObject> All;
    Ref<MenuBaseScript> Switcher;
};

/// A page script that hands over to the running platform's own switcher.
class MenuPlatformedSwitcher : public MenuBaseScript {
public:
    static void Describe(TypeInfo<MenuPlatformedSwitcher>& type);

    void TheMenuOpened() override { Chosen().Switcher->TheMenuOpened(); }
    void TheMenuClosed() override { Chosen().Switcher->TheMenuClosed(); }
    /// To the pause menu or the home page.
    void Back();

    std::vector<PlatformContainer> Containers;
    Ref<game::MenuSwitcher> MenuSwitcher;
    /// It is shown inside a match.
    bool UsePause = false;

private:
    void OnCreate() override;
    /// The last one for the running platform, else the first.
    const PlatformContainer& Chosen() const;
};

/// Opens the pause menu of a match, or the home page of that menu.
void LeavePage(bool inMatch, Ref<MenuSwitcher> menu);

} // namespace game
