/*
 * Moves between the pages of the settings and keeps the page buttons in step. OpenPage shows a
 * page and records it in CurrentPage; Back goes through it, and SettingsHightlight reads the value
 * in its late update, so the buttons need no message about a change.
 */
#include "game/settings/SettingsSwitcher.h"

#include "engine/render/Picture.h"
#include "engine/ui/Image.h"
#include "game/menu/MenuSwitcher.h"
#include "game/menu/widgets/UI_ButtonSound.h"

namespace game {

REGISTER_COMPONENT(SettingsSwitcher, MenuPlatformedSwitcher);

void SettingsSwitcher::OnEnable() {
    if (UsePause) TheMenuOpened();
}

REGISTER_COMPONENT(SettingSwitcher, MenuBaseScript);

void SettingSwitcher::Describe(TypeInfo<SettingSwitcher>& type) {
    type.Field("Pages", &SettingSwitcher::Pages)
        .Field("InMenu", &SettingSwitcher::InMenu)
        .Field("Sound", &SettingSwitcher::Sound)
        .Field("MenuController", &SettingSwitcher::MenuController)
        .State("CurrentPage", &SettingSwitcher::CurrentPage)
        .Action("OpenPage", &SettingSwitcher::OpenPage)
        .Action("Back", &SettingSwitcher::Back);
}

void SettingSwitcher::OpenPage(SettingsMenuPage page) {
    ShowOnly(Pages, page);
    CurrentPage = page;
}

void SettingSwitcher::Back() {
    // Back climbs one level per call: from Audio the first call opens Select, and the second
    // leaves the settings through MenuController.
    if (CurrentPage == SettingsMenuPage::Select)
        LeavePage(!InMenu, MenuController);
    else
        OpenPage(SettingsMenuPage::Select);
}

void SettingSwitcher::OnLateUpdate() {
    if (!BackPressed()) return;
    Back();
    // The key press goes through no button, so the click sound has to be played here.
    Sound->OnClick();
}

REGISTER_COMPONENT(SettingsHightlight, Component);

void SettingsHightlight::Describe(TypeInfo<SettingsHightlight>& type) {
    type.Field("Image", &SettingsHightlight::Image)
        .Field("myValue", &SettingsHightlight::myValue)
        .Field("Normal", &SettingsHightlight::Normal)
        .Field("Hightlight", &SettingsHightlight::Hightlight)
        .Field("Switcher", &SettingsHightlight::Switcher);
}

void SettingsHightlight::OnLateUpdate() {
    // Compared anew on each late update, so the picture is right however CurrentPage was changed.
    Image->Picture = Switcher->CurrentPage == myValue ? Hightlight : Normal;
}

} // namespace game
