/*
 * Holds the name of the open in-game menu and decides which menu may follow it. Most requests go
 * through Open, which refuses them while the player list is locked, and then through SetMenu,
 * which stores the name and tells the listeners. Mouse and input locks are kept beside it as end
 * times that OnLateUpdate checks each frame. Leaving the room, by choice or by a lost connection,
 * ends in loading another scene. PlayerMenuController passes the local player's keys on to the
 * same menu.
 */
#include "game/match/CurrentMenu.h"

#include "core/Text.h"
#include "engine/input/Input.h"
#include "game/character/Mobile.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/loading/SceneLoadingManager.h"
#include "game/hud/scoreboard/Playerlist.h"
#include "game/match/vote/MapChanger.h"
#include "game/menu/MenuBaseScript.h"
#include "game/modes/golf/GolfSettings.h"
#include "game/social/FriendsSystem.h"
#include "game/social/chat/ChatControl.h"

namespace game {

REGISTER_COMPONENT(CurrentMenu, Component);
REGISTER_COMPONENT(PlayerMenuController, Component);

void CurrentMenu::Describe(TypeInfo<CurrentMenu>& type) {
    type.Field("GameMenuMode", &CurrentMenu::GameMenuMode)
        .Field("DisconnectToLevelEditorAllowed", &CurrentMenu::DisconnectToLevelEditorAllowed)
        .State("theMenu", &CurrentMenu::theMenu)
        .State("MouseLocked", &CurrentMenu::MouseLocked)
        .State("InputLocked", &CurrentMenu::InputLocked)
        .Action("OpenGame", &CurrentMenu::OpenGame)
        .Action("OpenMenu", &CurrentMenu::OpenMenu)
        .Action("OpenPlayerlist", &CurrentMenu::OpenPlayerlist)
        .Action("ClosePlayerlist", &CurrentMenu::ClosePlayerlist)
        .Action("OpenShop", &CurrentMenu::OpenShop)
        .Action("OpenQMenu", &CurrentMenu::OpenQMenu)
        .Action("OpenWireMenu", &CurrentMenu::OpenWireMenu)
        .Action("OpenSettings", &CurrentMenu::OpenSettings)
        .Action("OpenServerCommands", &CurrentMenu::OpenServerCommands)
        .Action("OpenVoteKick", &CurrentMenu::OpenVoteKick)
        .Action("OpenVoteMap", &CurrentMenu::OpenVoteMap)
        .Action("OpenFriendsList", &CurrentMenu::OpenFriendsList)
        .Action("OpenMainMenu", &CurrentMenu::OpenMainMenu);
}

void CurrentMenu::OnCreate() {
    // The newest component takes over and the earlier one is removed, so that a single menu
    // answers input.
    if (instance) instance->DestroyComponent();
    instance = this;
    VelmoraNetwork::OnLeftRoom.Add(this, &CurrentMenu::DoDisconnection);
    Log::Info("is Null {}", BoolText(!Virtual::v));
    // PlayerMenuController picks up the menu from here, so this has to run before that component
    // is created.
    if (Virtual::v) Virtual::v->GlobalInGameEvents().Menu = this;
}

void CurrentMenu::OnUpdate() {
    // An open overlay, the pause menu among them, answers Escape itself.
    if (BackPressed()) StepBack();
    if (Input::WasPressed(InputHub::Bound(KeyCode::Tab))) OpenPlayerlist();
    // The list shows while the key is held. If another menu has replaced it by the time of the
    // release, ClosePlayerlist leaves that menu open.
    if (Input::WasReleased(InputHub::Bound(KeyCode::Tab))) ClosePlayerlist();
}

void CurrentMenu::StepBack() {
    // The chat comes first, so one press closes it and leaves the menu beneath unchanged.
    if (ChatControl::instance && ChatControl::instance->Opened()) return ChatControl::instance->Dismiss();
    // The settings step back through their own pages.
    if (menu != "Settings") OpenMenu();
}

void CurrentMenu::OnLateUpdate() {
    // A lock ends by itself unless it is renewed. Input locked at second 10 is freed in the first
    // late update at or after second 11.
    if (Time::Now() >= lastMouseLock) UnlockMouse();
    if (Time::Now() >= lastInputLock) UnlockInput();
}

void CurrentMenu::SetMenu(std::string state) {
    // The name is stored before the event is raised, so a listener that reads the current menu
    // sees the new one.
    menu = state;
    OnMenuChanged.Raise(state);
}

bool CurrentMenu::AnyCloseLocked() {
    return Playerlist::instance && Playerlist::instance->ShowLocked;
}

void CurrentMenu::Open(std::string state) {
    if (!AnyCloseLocked()) SetMenu(std::move(state));
}

void CurrentMenu::OpenMenu() {
    // Works as a toggle: from the pause menu it returns to the game, and from elsewhere it asks
    // for the pause menu, which Open may refuse.
    isPause() ? OpenGame() : Open("Menu");
}

void CurrentMenu::OpenPlayerlist() {
    // Asking again while the list is open would raise OnMenuChanged without a change.
    if (!isPlayerlist()) Open("Playerlist");
}

void CurrentMenu::ClosePlayerlist() {
    if (isPlayerlist()) OpenGame();
}

void CurrentMenu::OpenShop() {
    if (isGame()) Open("Shop");
}

// Opens the menu from the game and closes it when it is the one already open. Over a different
// menu nothing happens, so one overlay cannot replace another.
void CurrentMenu::ToggleOverGame(const std::string& state) {
    if (isGame())
        Open(state);
    else if (menu == state)
        OpenGame();
}

void CurrentMenu::OpenVoteMap() {
    if (MapChanger::instance) MapChanger::instance->RockTheVote();
    OpenGame();
}

void CurrentMenu::OpenFriendsList() {
    if (FriendsSystem::instance) FriendsSystem::instance->ChangeShow();
}

void CurrentMenu::LockMouse(float seconds) {
    // The newest call sets the end, even if that is sooner: a lock of 5 seconds followed at once
    // by one of 1 second ends after 1.
    lastMouseLock = Time::Now() + seconds;
    MouseLocked = true;
}

void CurrentMenu::LockInput() {
    lastInputLock = Time::Now() + 1;
    InputLocked = true;
}

// Every condition has to hold. Without a MapChanger the answer is no, and that test has to stand
// before the one that reads from it.
bool CurrentMenu::WantsPointerLocked() const {
    return menu == "Game" && Virtual::onServer() &&
           GolfSettings::LineEnableType == Golf_ForceLineEnableType::PressMouse && MapChanger::instance &&
           !MapChanger::instance->MapChangeInProgress;
}

bool CurrentMenu::ReturnsToLevelEditor() const {
    return SceneLoadingManager::CurrentTarget == SceneTarget::SceneFromFolder && DisconnectToLevelEditorAllowed;
}

void CurrentMenu::OpenMainMenu() {
    if (Virtual::onServer()) {
        // Both flags are written before Disconnect, because leaving the room runs DoDisconnection,
        // which writes ConnectionLost itself.
        MonoExtensions::SetBool("ConnectionLost", false);
        MonoExtensions::SetBool("ConnectionLostLocked", true);
        Virtual::v->Disconnect(false);
    }
    ReturnsToLevelEditor() ? SceneLoadingManager::LoadLocalScene("LevelEditor") : SceneLoadingManager::Disconnection();
}

void CurrentMenu::DoDisconnection() {
    // Raised ahead of both ways out, so listeners run before the next scene is requested.
    OnBeforeLoadLevel.Raise();
    if (ReturnsToLevelEditor()) return SceneLoadingManager::LoadLocalScene("LevelEditor");
    // Set only on the way to the main menu; a return to the level editor leaves the flag as it
    // was.
    MonoExtensions::SetBool("ConnectionLost", true);
    SceneLoadingManager::LoadLocalScene("Menu");
}

void PlayerMenuController::Describe(TypeInfo<PlayerMenuController>& type) {
    type.Field("mobile", &PlayerMenuController::mobile);
}

void PlayerMenuController::OnCreate() {
    // Other players' characters carry this component too, and their copies must not react to the
    // local keys.
    SetEnabled(GetInParent<VelmoraSyncView>()->IsMine());
    Menu = Virtual::v->GlobalInGameEvents().Menu;
}

void PlayerMenuController::OnUpdate() {
    if (mobile->GetKeyDown(KeyCode::U)) Menu->OpenQMenu();
    // This key only closes the wire menu; it does nothing while another menu is open.
    if (mobile->GetKeyDown(KeyCode::N) && Menu->isWireMenu()) Menu->OpenGame();
}

} // namespace game
