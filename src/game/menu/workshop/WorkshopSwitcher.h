/*
 * Declares a switcher that goes to the browser page both on creation and when its menu opens.
 */
#pragma once

#include "game/menu/MenuBaseScript.h"

namespace game {

enum class WorkshopPageValue { Browser, UploadUtil, None };

using WorkshopPage = PageRecord<WorkshopPageValue>;

/// Shows one page of the user-map workshop at a time.
class WorkshopSwitcher : public MenuBaseScript {
public:
    static void Describe(TypeInfo<WorkshopSwitcher>& type);

    void TheMenuOpened() override { OpenPage(WorkshopPageValue::Browser); }
    void OpenPage(WorkshopPageValue page);

    std::vector<WorkshopPage> Pages;
    // Starts at None so that the first OpenPage is not mistaken for a repeat.
    WorkshopPageValue CurrentPage = WorkshopPageValue::None;
    Ref<UI_ButtonSound> Sound;
    Ref<MenuSwitcher> Menu;

private:
    void OnCreate() override { TheMenuOpened(); }
    void OnUpdate() override;

    // Taken from the page shown; while false, back presses are ignored.
    bool needBack = false;
};

} // namespace game
