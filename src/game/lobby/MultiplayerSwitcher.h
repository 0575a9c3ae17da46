#pragma once

#include "game/menu/MenuBaseScript.h"

namespace game {

enum class MPMenuPage { Select, Serverlist, Random, Create, ServerPosition, None };

using MultiplayerPage = PageRecord<MPMenuPage>;

/// The lobby: shows one of its pages at a time, and connects to the load balancer whenever it opens.
class MultiplayerSwitcher : public MenuBaseScript {
public:
    static void Describe(TypeInfo<MultiplayerSwitcher>& type);

    /// Only rooms of this version can be joined.
    static std::string Version();

    void TheMenuOpened() override;
    void TheMenuClosed() override;
    /// Asking for Select while it is shown leaves the lobby.
    void OpenPage(MPMenuPage pageValue);

    std::vector<MultiplayerPage> Pages;
    MPMenuPage CurrentPage = MPMenuPage::None;
    Ref<MenuSwitcher> MenuController;
    Ref<UI_ButtonSound> Sound;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override { TheMenuClosed(); }
    Routine WaitForConnection();

    bool thisMenuActive = false;
    bool Started = false;
};

} // namespace game
