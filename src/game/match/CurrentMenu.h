#pragma once

#include "game/framework/Callbacks.h"

namespace game {

class Mobile;

/// Names the screen that covers the game view, holds the look and key-press locks, and leads back to the main menu.
class CurrentMenu : public Component {
public:
    static void Describe(TypeInfo<CurrentMenu>& type);

    static inline Ref<CurrentMenu> instance;

    const std::string& theMenu() const { return menu; }
    /// Raises `OnMenuChanged`, also for the same state.
    void SetMenu(std::string state);

    bool isGame() const { return menu == "Game" || menu == "Vehicle"; }
    bool isPause() const { return menu == "Menu"; }
    bool isPlayerlist() const { return menu == "Playerlist"; }
    bool isShop() const { return menu == "Shop"; }
    bool isQMenu() const { return menu == "QMenu"; }
    bool isWireMenu() const { return menu == "WireMenu"; }
    /// While the scoreboard is locked, none of the operations below changes the state.
    static bool AnyCloseLocked();

    void OpenGame() { Open("Game" + GameMenuMode); }
    /// Opens or closes the pause menu.
    void OpenMenu();
    void OpenPlayerlist();
    void ClosePlayerlist();
    void OpenShop();
    void OpenQMenu() { ToggleOverGame("QMenu"); }
    void OpenWireMenu() { ToggleOverGame("WireMenu"); }
    void OpenSettings() { Open(menu == "Settings" ? "Menu" : "Settings"); }
    void OpenServerCommands() { Open("ServerCommands"); }
    void OpenVoteKick() { Open("VoteKick"); }
    /// Asks for a change of map.
    void OpenVoteMap();
    void OpenFriendsList();
    /// Leaves the room.
    void OpenMainMenu();

    void LockMouse(float seconds);
    /// For one second.
    void LockInput();
    void UnlockMouse() { MouseLocked = false; }
    void UnlockInput() { InputLocked = false; }

    /// Whether the match asks for a held pointer. Only the program's main loop captures it.
    bool WantsPointerLocked() const;
    /// The map came from the level editor, and leaving leads back there.
    bool ReturnsToLevelEditor() const;

    /// Appended to "Game"; with one, characters neither move nor fire.
    std::string GameMenuMode;
    bool DisconnectToLevelEditorAllowed = true;

    /// The look stands still.
    bool MouseLocked = false;
    /// The input hub takes no new key presses.
    bool InputLocked = false;
    VoidMethodString OnMenuChanged;
    VoidMethod OnBeforeLoadLevel;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    void StepBack();
    void Open(std::string state);
    void ToggleOverGame(const std::string& state);
    void DoDisconnection();

    std::string menu = "Game";
    double lastMouseLock = 0;
    double lastInputLock = 0;
};

/// A character's own menu keys.
class PlayerMenuController : public Component {
public:
    static void Describe(TypeInfo<PlayerMenuController>& type);

    /// Exactly "Game": weapons fire only then.
    bool isGameMenu() const { return Menu && Menu->theMenu() == "Game"; }

    Ref<Mobile> mobile;
    Ref<CurrentMenu> Menu;

private:
    void OnCreate() override;
    void OnUpdate() override;
};

} // namespace game
