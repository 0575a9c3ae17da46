/*
 * Switches between workshop pages and, on pages that ask for it, turns a back press into a return
 * to the main menu with a click sound.
 */
#include "game/menu/workshop/WorkshopSwitcher.h"

#include "game/menu/MenuSwitcher.h"
#include "game/menu/widgets/UI_ButtonSound.h"

namespace game {

REGISTER_COMPONENT(WorkshopSwitcher, MenuBaseScript);

void WorkshopSwitcher::Describe(TypeInfo<WorkshopSwitcher>& type) {
    type.Field("Pages", &WorkshopSwitcher::Pages)
        .Field("Sound", &WorkshopSwitcher::Sound)
        .Field("Menu", &WorkshopSwitcher::Menu)
        .State("CurrentPage", &WorkshopSwitcher::CurrentPage)
        .Action("OpenPage", &WorkshopSwitcher::OpenPage);
}

void WorkshopSwitcher::OpenPage(WorkshopPageValue page) {
    // A repeated request stops here, so the page is not told again that it opened.
    if (page == CurrentPage) return;
    const WorkshopPage& target = ShowOnly(Pages, page);
    // The state is updated before the page is told, so its listeners find the new page current.
    CurrentPage = page;
    needBack = target.NeedBack;
    target.TellOpened();
}

void WorkshopSwitcher::OnUpdate() {
    if (!needBack || !BackPressed()) return;
    Menu->OpenPage(MainMenuPage::Menu);
    Sound->OnClick();
}

} // namespace game
