/*
 * Runs the main menu, with one page open at a time and the notices laid over it. Page changes go
 * through OpenPage, which redirects or intercepts some values and hands the rest to SwitchTo,
 * where target and CurrentPage move together. OnCreate settles the notices and starts the shop;
 * OnStart then starts the settings blocks, publishes the weapon list and opens the first page. The
 * button components at the end poll CurrentPage to decide whether to show their object.
 */
#include "game/menu/MenuSwitcher.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "game/economy/ads/Shop.h"
#include "game/economy/items/ItemStage.h"
#include "game/economy/items/SelectionPages.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/Virtual.h"
#include "game/framework/loading/SceneLoadingManager.h"
#include "game/menu/platform/RateUsController.h"
#include "game/menu/widgets/UI_ButtonSound.h"
#include "game/profile/SaveController.h"
#include "game/profile/accounts/AccountProcess.h"
#include "game/settings/SettingControls.h"
#include "game/settings/video/Settings_Video_Main.h"
#include "game/social/FriendsSystem.h"
#include "services/Analytics.h"
#include "services/Device.h"

namespace game {

namespace {

services::AnalyticsParameters PlayerParameters() {
    return {{"PlayerName", Virtual::v->GetMyName()}, {"FriendID", Virtual::Save()->Data.FriendsHander.MyFriendID}};
}

void Report(const std::string& event) {
    Guarded("an analytics event", [&] { services::Analytics::Send(event, PlayerParameters()); });
}

/// Reads a flag that is meant for one start of the menu.
bool TakeFlag(std::string_view key, bool fallback) {
    const bool value = MonoExtensions::GetBool(key, fallback);
    // Cleared at once, so that a flag raised before the menu loads is not reported again at the
    // next start. The fallback counts only until this write; afterwards the key exists and reads
    // as false.
    MonoExtensions::SetBool(key, false);
    return value;
}

} // namespace

REGISTER_COMPONENT(MenuSwitcher, Component);

void MenuSwitcher::Describe(TypeInfo<MenuSwitcher>& type) {
    type.Field("Pages", &MenuSwitcher::Pages)
        .Field("Sound", &MenuSwitcher::Sound)
        .Field("WeaponControllers", &MenuSwitcher::WeaponControllers)
        .Field("Backdrop", &MenuSwitcher::Backdrop)
        .Field("Shop", &MenuSwitcher::Shop)
        .Field("Settings", &MenuSwitcher::Settings)
        .Field("ButtonActiveBases", &MenuSwitcher::ButtonActiveBases)
        .Field("QuitMessage", &MenuSwitcher::QuitMessage)
        .Field("ConnectionLostMessage", &MenuSwitcher::ConnectionLostMessage)
        .Field("YouHaveBeenKicked", &MenuSwitcher::YouHaveBeenKicked)
        .Field("WaitNetworkConnection", &MenuSwitcher::WaitNetworkConnection)
        .Field("ConnectionRefused", &MenuSwitcher::ConnectionRefused)
        .Field("ShowConnectionToServerLost", &MenuSwitcher::ShowConnectionToServerLost)
        .Field("NoAdsNow", &MenuSwitcher::NoAdsNow)
        .Field("DeleteSavedGame", &MenuSwitcher::DeleteSavedGame)
        .Field("GroupsInformation", &MenuSwitcher::GroupsInformation)
        .Field("RateUsController", &MenuSwitcher::RateUsController)
        .State("CurrentPage", &MenuSwitcher::CurrentPage)
        .Action("OpenPage", &MenuSwitcher::OpenPage)
        .Action("UpdateActiveBases", &MenuSwitcher::UpdateActiveBases)
        .Action("ShowWaitNetworkConnection", &MenuSwitcher::ShowWaitNetworkConnection)
        .Action("CheckNetworkConnection", &MenuSwitcher::CheckNetworkConnection)
        .Action("HideNoAdsNow", &MenuSwitcher::HideNoAdsNow)
        .Action("ShowGroupsInformation", &MenuSwitcher::ShowGroupsInformation)
        .Action("HideGroupsInformation", &MenuSwitcher::HideGroupsInformation)
        .Action("ShowDeleteSavedGame", &MenuSwitcher::ShowDeleteSavedGame)
        .Action("HideDeleteSavedGame", &MenuSwitcher::HideDeleteSavedGame)
        .Action("DoDeleteSavedGame", &MenuSwitcher::DoDeleteSavedGame)
        .Action("HideQuitMessage", &MenuSwitcher::HideQuitMessage)
        .Action("DoQuitFromTheGame", &MenuSwitcher::DoQuitFromTheGame)
        .Action("HideYouHaveBeenKicked", &MenuSwitcher::HideYouHaveBeenKicked)
        .Action("HideConnectionLostMessage", &MenuSwitcher::HideConnectionLostMessage)
        .Action("MoveToLoginScreen", &MenuSwitcher::MoveToLoginScreen)
        .Action("OpenLeaderboard", &MenuSwitcher::OpenLeaderboard)
        .Action("OpenAchievements", &MenuSwitcher::OpenAchievements)
        .Action("OpenFriendsList", &MenuSwitcher::OpenFriendsList)
        .Action("HideFrieldList", &MenuSwitcher::HideFrieldList);
}

void MenuSwitcher::OnCreate() {
    for (const auto& notice : {NoAdsNow, WaitNetworkConnection, QuitMessage, ShowConnectionToServerLost})
        notice->SetActive(false);
    ShowNoticesOfLastRoom();
    VelmoraNetwork::OnConnectionRefused.Add(this, [this] {
        ShowWaitNetworkConnection(false);
        ConnectionRefused->SetActive(true);
    });
    Shop->StartUp();
    Screen::SetFrameCap(MaxFramerate::Stored());
}

void MenuSwitcher::ShowNoticesOfLastRoom() {
    YouHaveBeenKicked->SetActive(TakeFlag("KickedFromServer", false));
    const bool leftOnPurpose = TakeFlag("ConnectionLostLocked", true);
    if (!leftOnPurpose && TakeFlag("ConnectionLost", false)) ShowConnectionLostMessage();
}

void MenuSwitcher::OnStart() {
    SaveData& record = Virtual::Save()->Data;
    // RateLevel counts as 1 until the player answers no, which moves it one level past the current
    // one. A yes sets Rated and ends the asking.
    if (record.Profile.Level() >= Preferences::GetInt("RateLevel", 1) && !MonoExtensions::GetBool("Rated"))
        RateUsController->Open();
    InvokeEvery("CheckNetworkConnection", 0, 1);
    for (const Ref<Settings_Video_Main>& block : Settings) block->StartUp();
    PublishWeapons();
    OpenPage(record.NameWriteEnded ? MainMenuPage::Menu : MainMenuPage::PlayerName);
}

void MenuSwitcher::OnUpdate() {
    // target is null until SwitchTo has run once. BackPressed comes last, so it is not consulted
    // on pages without a way back.
    if (!target || !target->NeedBack || !BackPressed()) return;
    OpenPage(MainMenuPage::Menu);
    Sound->OnClick();
}

void MenuSwitcher::PublishWeapons() const {
    // The list is static and outlives this component, so without emptying it each return to the
    // menu would append the same weapons again.
    Virtual::Weapon.clear();
    for (const Ref<MenuWeaponSelectBase>& page : WeaponControllers)
        for (MenuWeaponInfo weapon : page->WeaponList()) {
            // The loop variable is a copy, so a page keeps all its packs while the published
            // weapon carries just the first: four become one. The empty check matters because
            // resize(1) would add a blank pack to a weapon that has none.
            if (!weapon.SkinPacks.empty()) weapon.SkinPacks.resize(1);
            Virtual::Weapon.push_back(std::move(weapon));
        }
}

void MenuSwitcher::OpenPage(MainMenuPage pageValue) {
    using enum MainMenuPage;
    // Comes before the comparison with CurrentPage, so asking for Tutorial while Menu is open does
    // nothing.
    if (pageValue == Gift || pageValue == Tutorial) pageValue = Menu;
    if (pageValue == LevelEditor) {
        SceneLoadingManager::LoadLocalScene("LevelEditor");
    } else if (pageValue == Exit) {
        // CurrentPage is left alone, so the page stays open behind the question and a second
        // request for Exit asks again.
        Report("ClickedExit");
        ShowQuitMessage();
    } else if (pageValue != CurrentPage) {
        SwitchTo(pageValue);
    }
}

// Keeps target pointing into Pages, which OnUpdate goes on reading, so Pages must not be resized
// or reordered once a page has been opened.
void MenuSwitcher::SwitchTo(MainMenuPage value) {
    // Objects that both pages show stay on, so that they are not restarted.
    for (const MenuPage& page : Pages)
        if (page.PageValue == value) target = &page;
    if (!target) throw ContentError(fmt::format("There is no page {}", EnumName(value)));

    std::vector<Ref<MenuBaseScript>> closing;
    for (const MenuPage& page : Pages) {
        if (page.PageValue == CurrentPage) closing = page.BaseScripts;
        if (page.PageValue == value)
            for (const Ref<MenuBaseScript>& script : page.BaseScripts) std::erase(closing, script);
        // Goes over the objects of every page, not just the one being left, so that those the
        // scene started with switched on are turned off too.
        for (const Ref<SceneObject>& object : page.EnableObjects)
            if (std::count(target->EnableObjects.begin(), target->EnableObjects.end(), object) == 0)
                object->SetActive(false);
    }
    // Scripts being closed still see the old CurrentPage; those told of the opening below see the
    // new one, after SetShown has run.
    for (const Ref<MenuBaseScript>& script : closing) script->TheMenuClosed();
    target->SetShown(true);
    CurrentPage = value;
    target->TellOpened();
}

void MenuSwitcher::UpdateActiveBases() {
    for (const Ref<ShowMenuButtonActiveBase>& button : ButtonActiveBases) button->Refresh();
}

void MenuSwitcher::CheckNetworkConnection() {
    ShowConnectionToServerLost->SetActive(
        !services::Device::HasNetworkFor(VelmoraNetwork::SyncViewDatabase().ServerAddress));
}

// The fresh record has to be in place and saved before the scene loads, as a menu that starts
// reads it to choose its first page.
void MenuSwitcher::DoDeleteSavedGame() {
    Virtual::Save()->Data = SaveData::NewGame();
    Virtual::Save()->SaveAll();
    HideDeleteSavedGame();
    Scenes::Load("Menu");
}

void MenuSwitcher::HideQuitMessage() {
    // The first channel gets the name alone, the second the friend ID as well. Both sends share
    // one guard, so if the first throws, the second is not reached.
    Guarded("an analytics event", [] {
        services::Analytics::Custom().Send("NoExit", {{"PlayerName", Virtual::v->GetMyName()}});
        services::Analytics::Reported().Send("NoExit", PlayerParameters());
    });
    QuitMessage->SetActive(false);
}

void MenuSwitcher::DoQuitFromTheGame() {
    Report("DoExit");
    // Else a name or a setting changed since the last timed save would be lost.
    Virtual::Save()->SaveAll();
    Platform::RequestQuit();
}

void MenuSwitcher::MoveToLoginScreen() {
    // The login screen drops the record, and with it whatever changed since the last timed save.
    Virtual::Save()->SaveAll();
    Virtual::v->Disconnect(false);
    AccountProcess::currentInstance->Disconnect();
    Scenes::Load("LoginScreen");
}

void MenuSwitcher::OpenLeaderboard() {
    AccountProcess::currentInstance->OpenLeaderboardUI();
}

void MenuSwitcher::OpenAchievements() {
    AccountProcess::currentInstance->OpenAchievementsUI();
}

void MenuSwitcher::OpenFriendsList() {
    if (FriendsSystem::instance) FriendsSystem::instance->ChangeShow();
}

void MenuSwitcher::HideFrieldList() {
    if (FriendsSystem::instance) FriendsSystem::instance->Close();
}

// Refresh runs on creation and at every update, so a button follows its condition by itself;
// UpdateActiveBases only brings the listed ones up to date at once. The base condition is false,
// so the plain component hides its object.
REGISTER_COMPONENT(ShowMenuButtonActiveBase, Component);

void ShowMenuButtonActiveBase::Describe(TypeInfo<ShowMenuButtonActiveBase>& type) {
    type.Field("Active", &ShowMenuButtonActiveBase::Active);
}

// OpenPage does not make Gift, Tutorial, Exit or LevelEditor current, so a button whose minePage
// is one of these is not marked through it.
REGISTER_COMPONENT(ShowMainMenuTopButton, ShowMenuButtonActiveBase);

void ShowMainMenuTopButton::Describe(TypeInfo<ShowMainMenuTopButton>& type) {
    type.Field("MenuSwitcher", &ShowMainMenuTopButton::MenuSwitcher)
        .Field("minePage", &ShowMainMenuTopButton::minePage);
}

} // namespace game
