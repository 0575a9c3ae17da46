/*
 * Swaps the sub-pages of the item menu by name. OpenPage settles the name, tells the scripts of
 * the page being left, switches the scene objects, then tells the new page's scripts. The names
 * left behind form a stack that TakePrevious pops, while a back press in OnUpdate goes straight to
 * the first page without reading it.
 */
#include "game/economy/items/WeaponSwitcher.h"

#include "game/economy/cases/CaseOpenController.h"
#include "game/menu/MenuSwitcher.h"
#include "game/menu/widgets/UI_ButtonSound.h"

namespace game {

namespace {

const std::string FirstPage = "Select";

} // namespace

void WeaponPagePack::Describe(TypeInfo<WeaponPagePack>& type) {
    type.Field("PageName", &WeaponPagePack::PageName)
        .Field("EnableObjects", &WeaponPagePack::EnableObjects)
        .Field("BaseScripts", &WeaponPagePack::BaseScripts);
}

REGISTER_COMPONENT(WeaponSwitcher, MenuBaseScript);

void WeaponSwitcher::Describe(TypeInfo<WeaponSwitcher>& type) {
    type.Field("Pages", &WeaponSwitcher::Pages)
        .Field("CaseOpenController", &WeaponSwitcher::CaseOpenController)
        .Field("MenuController", &WeaponSwitcher::MenuController)
        .Field("Sound", &WeaponSwitcher::Sound)
        .State("CurrentPage", &WeaponSwitcher::CurrentPage)
        .Action("OpenPage", &WeaponSwitcher::OpenPage);
}

void WeaponSwitcher::TheMenuOpened() {
    PreviousMenuList.assign(1, FirstPage);
    OpenPage(FirstPage);
}

std::string WeaponSwitcher::TakePrevious() {
    if (PreviousMenuList.empty()) return FirstPage;
    std::string name = PreviousMenuList.back();
    PreviousMenuList.pop_back();
    return name;
}

void WeaponSwitcher::OpenPage(std::string name) {
    // Going back doesn't push the page being left: from Select, opening CaseShowcase pushes
    // Select, and "Previous" then pops it, leaving the stack as it was.
    if (name == "Previous")
        name = TakePrevious();
    else if (CurrentPage != "None")
        PreviousMenuList.push_back(CurrentPage);
    if (LastPage && LastPage->PageName != "None")
        for (const Ref<MenuBaseScript>& script : LastPage->BaseScripts) script->TheMenuClosed();

    const WeaponPagePack* target = nullptr;
    // Other pages go off before the target goes on, so an object that two pages share ends up
    // active.
    for (const WeaponPagePack& page : Pages) {
        if (page.PageName == name)
            target = &page;
        else
            for (const Ref<SceneObject>& object : page.EnableObjects) object->SetActive(false);
    }
    if (!target) {
        Log::Error("Wrong target {}", name);
        // Needs at least one page: `at` throws on an empty list.
        target = &Pages.at(0);
    }

    for (const Ref<SceneObject>& object : target->EnableObjects) object->SetActive(true);
    CurrentPage = std::move(name);
    LastPage = *target;
    // Comes last, so a script that looks at CurrentPage finds the new name, with the page's
    // objects already switched on.
    for (const Ref<MenuBaseScript>& script : target->BaseScripts) script->TheMenuOpened();
}

void WeaponSwitcher::OnUpdate() {
    if (!BackPressed()) return;
    if (CurrentPage == FirstPage) {
        MenuController->OpenPage(MainMenuPage::Menu);
    } else if (CurrentPage != "CaseShowcase" || !CaseOpenController->caseActive) {
        MenuController->OpenPage(MainMenuPage::Weapon);
        OpenPage(FirstPage);
    }
    Sound->OnClick();
}

} // namespace game
