#pragma once

#include "game/menu/MenuBaseScript.h"

namespace game {

class CaseOpenController;

/// One sub-page of the item menu.
struct WeaponPagePack {
    static void Describe(TypeInfo<WeaponPagePack>& type);

    std::string PageName;
    std::vector<Ref<SceneObject>> EnableObjects;
    std::vector<Ref<MenuBaseScript>> BaseScripts;
};

/// Shows one sub-page of the item menu at a time, and remembers the way back.
class WeaponSwitcher : public MenuBaseScript {
public:
    static void Describe(TypeInfo<WeaponSwitcher>& type);

    void TheMenuOpened() override;
    void TheMenuClosed() override { PreviousMenuList.clear(); }

    /// "Previous" goes back. An unknown name is logged and shows the first page.
    void OpenPage(std::string name);

    std::vector<WeaponPagePack> Pages;
    std::string CurrentPage = "SecondWeapon";
    Ref<game::CaseOpenController> CaseOpenController;
    Ref<MenuSwitcher> MenuController;
    Ref<UI_ButtonSound> Sound;

private:
    void OnUpdate() override;
    std::string TakePrevious();

    std::optional<WeaponPagePack> LastPage;
    std::vector<std::string> PreviousMenuList;
};

} // namespace game
