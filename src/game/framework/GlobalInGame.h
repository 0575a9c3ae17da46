#pragma once

#include "game/framework/Callbacks.h"

namespace game {

class BestPlayersData;
class CurrentMenu;
class MapChanger;
class PlayerHealth;
class WeaponController;

/// The events and shared objects of the running match. It lasts the whole run; each object enters itself.
struct GlobalInGame {
    void InvokeOnGameModeSpawned() const { OnGameModeSpawned.Raise(); }
    void InvokeOnMyPlayerOnServerSpawned() const { OnMyPlayerOnServerSpawned.Raise(); }
    void InvokeOnMyPlayerSpawned() const { OnMyPlayerSpawned.Raise(); }
    void InvokeOnMyPlayerDie() const { OnMyPlayerDie.Raise(); }

    VoidMethod OnGameModeSpawned;
    VoidMethod OnMyPlayerOnServerSpawned;
    VoidMethod OnMyPlayerSpawned;
    VoidMethod OnMyPlayerDie;

    /// The local player's.
    Ref<PlayerHealth> Health;
    Ref<CurrentMenu> Menu;
    Ref<game::BestPlayersData> BestPlayersData;
    Ref<MapChanger> Changer;
    /// Every player's.
    std::vector<Ref<WeaponController>> WeaponControllers;
};

} // namespace game
