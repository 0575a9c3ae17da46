#pragma once

#include "game/menu/MenuPlatformedSwitcher.h"

namespace game {

enum class SettingsMenuPage { Select, Controls, Audio, Video, Gameplay };

using SettingsPage = PageRecord<SettingsMenuPage>;

/// The settings as a page of the main menu or of the pause menu.
class SettingsSwitcher : public MenuPlatformedSwitcher {
    void OnEnable() override;
};

/// Shows one page of the settings at a time.
class SettingSwitcher : public MenuBaseScript {
public:
    static void Describe(TypeInfo<SettingSwitcher>& type);

    void TheMenuOpened() override { OpenPage(SettingsMenuPage::Select); }
    void OpenPage(SettingsMenuPage page);
    /// To the page list, and from there out of the settings.
    void Back();

    std::vector<SettingsPage> Pages;
    SettingsMenuPage CurrentPage = SettingsMenuPage::Select;
    /// False in a match.
    bool InMenu = true;
    Ref<UI_ButtonSound> Sound;
    Ref<MenuSwitcher> MenuController;

private:
    /// Late, so that the menu that it returns to does not take the same Escape.
    void OnLateUpdate() override;
};

/// Marks the button of the open settings page.
class SettingsHightlight : public Component {
public:
    static void Describe(TypeInfo<SettingsHightlight>& type);

    Ref<engine::Image> Image;
    SettingsMenuPage myValue = SettingsMenuPage::Select;
    Asset<Picture> Normal, Hightlight;
    Ref<SettingSwitcher> Switcher;

private:
    void OnLateUpdate() override;
};

} // namespace game
