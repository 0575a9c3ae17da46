/*
 * Lets one page carry a separate set of widgets for each platform. OnCreate leaves the chosen set
 * visible, and the page's open and close calls are handed to that set's switcher. Back ends in
 * LeavePage, which other code can call without a switcher of this kind.
 */
#include "game/menu/MenuPlatformedSwitcher.h"

#include "game/match/CurrentMenu.h"
#include "game/menu/MenuSwitcher.h"

namespace game {

void PlatformContainer::Describe(TypeInfo<PlatformContainer>& type) {
    type.Field("Platform", &PlatformContainer::Platform)
        .Field("All", &PlatformContainer::All)
        .Field("Switcher", &PlatformContainer::Switcher);
}

REGISTER_COMPONENT(MenuPlatformedSwitcher, MenuBaseScript);

void MenuPlatformedSwitcher::Describe(TypeInfo<MenuPlatformedSwitcher>& type) {
    type.Field("Containers", &MenuPlatformedSwitcher::Containers)
        .Field("MenuSwitcher", &MenuPlatformedSwitcher::MenuSwitcher)
        .Field("UsePause", &MenuPlatformedSwitcher::UsePause)
        .Action("Back", &MenuPlatformedSwitcher::Back);
}

const PlatformContainer& MenuPlatformedSwitcher::Chosen() const {
    // At least one container is required, since at(0) throws on an empty list.
    const PlatformContainer* chosen = &Containers.at(0);
    for (const PlatformContainer& container : Containers)
        if (container.Platform == Virtual::Platform) chosen = &container;
    return *chosen;
}

void MenuPlatformedSwitcher::OnCreate() {
    // Compares the widgets, not the containers, so two entries that share one All cannot switch
    // each other off.
    for (const PlatformContainer& container : Containers) container.All->SetActive(container.All == Chosen().All);
}

void MenuPlatformedSwitcher::Back() {
    LeavePage(UsePause, MenuSwitcher);
}

// The menu is used only outside a match, so inside one it may be null.
void LeavePage(bool inMatch, Ref<MenuSwitcher> menu) {
    if (inMatch)
        CurrentMenu::instance->OpenMenu();
    else
        menu->OpenPage(MainMenuPage::Menu);
}

} // namespace game
