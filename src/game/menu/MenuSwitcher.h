#pragma once

#include "game/menu/MenuBaseScript.h"

namespace game {

class ItemBackdrop;
class MenuWeaponSelectBase;
class OpenRateUs;
class Settings_Video_Main;
class Shop;
class ShowMenuButtonActiveBase;

enum class MainMenuPage {
    PlayerName,
    Gift,
    Tutorial,
    Menu,
    Options,
    Weapon,
    Multiplayer,
    Shop,
    Exit,
    Singleplayer,
    None,
    Workshop,
    LevelEditor,
    Region,
    OtherGames
};

using MenuPage = PageRecord<MainMenuPage>;

/// Shows one page of the main menu at a time, and owns the menu's notices.
class MenuSwitcher : public Component {
public:
    static void Describe(TypeInfo<MenuSwitcher>& type);

    /// Exit only asks whether to quit, and LevelEditor leaves the scene.
    void OpenPage(MainMenuPage pageValue);
    void UpdateActiveBases();

    void ShowWaitNetworkConnection(bool shown) { WaitNetworkConnection->SetActive(shown); }
    /// Shows an indicator while the device has no network.
    void CheckNetworkConnection();
    void ShowNoAdsNow() { NoAdsNow->SetActive(true); }
    void HideNoAdsNow() { NoAdsNow->SetActive(false); }
    void ShowGroupsInformation() { GroupsInformation->SetActive(true); }
    void HideGroupsInformation() { GroupsInformation->SetActive(false); }
    void ShowDeleteSavedGame() { DeleteSavedGame->SetActive(true); }
    void HideDeleteSavedGame() { DeleteSavedGame->SetActive(false); }
    void DoDeleteSavedGame();
    void ShowQuitMessage() { QuitMessage->SetActive(true); }
    void HideQuitMessage();
    void DoQuitFromTheGame();
    void HideYouHaveBeenKicked() { YouHaveBeenKicked->SetActive(false); }
    void ShowConnectionLostMessage() { ConnectionLostMessage->SetActive(true); }
    void HideConnectionLostMessage() { ConnectionLostMessage->SetActive(false); }

    /// Signs out.
    void MoveToLoginScreen();
    void OpenLeaderboard();
    void OpenAchievements();
    /// Opens or closes the friends panel.
    void OpenFriendsList();
    void HideFrieldList();

    std::vector<MenuPage> Pages;
    MainMenuPage CurrentPage = MainMenuPage::None;
    Ref<UI_ButtonSound> Sound;
    /// The pages whose catalogues make up the hub's weapon list.
    std::vector<Ref<MenuWeaponSelectBase>> WeaponControllers;
    /// The item pages fade it in and colour it.
    Ref<ItemBackdrop> Backdrop;
    /// Started with the menu, while its page is still hidden.
    Ref<game::Shop> Shop;
    /// Started with the menu, so that the stored graphics settings hold in every run.
    std::vector<Ref<Settings_Video_Main>> Settings;
    std::vector<Ref<ShowMenuButtonActiveBase>> ButtonActiveBases;
    Ref<SceneObject> QuitMessage, ConnectionLostMessage, YouHaveBeenKicked, WaitNetworkConnection;
    Ref<SceneObject> ShowConnectionToServerLost, NoAdsNow, DeleteSavedGame, GroupsInformation;
    /// Says that the server refused the connection; it takes the place of the waiting panel.
    Ref<SceneObject> ConnectionRefused;
    Ref<OpenRateUs> RateUsController;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void SwitchTo(MainMenuPage value);
    void ShowNoticesOfLastRoom();
    void PublishWeapons() const;

    const MenuPage* target = nullptr;
};

/// Shows an object while a condition holds.
class ShowMenuButtonActiveBase : public Component {
public:
    static void Describe(TypeInfo<ShowMenuButtonActiveBase>& type);

    void Refresh() { Active->SetActive(mineActive()); }

    Ref<SceneObject> Active;

private:
    virtual bool mineActive() const { return false; }
    void OnCreate() override { Refresh(); }
    void OnUpdate() override { Refresh(); }
};

/// Marks the top bar's button of the open page.
class ShowMainMenuTopButton : public ShowMenuButtonActiveBase {
public:
    static void Describe(TypeInfo<ShowMainMenuTopButton>& type);

    Ref<game::MenuSwitcher> MenuSwitcher;
    MainMenuPage minePage = MainMenuPage::Menu;

private:
    bool mineActive() const override { return MenuSwitcher->CurrentPage == minePage; }
};

} // namespace game
