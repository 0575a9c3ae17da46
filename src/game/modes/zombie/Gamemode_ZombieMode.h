#pragma once

#include "game/match/Gamemode_Main.h"

namespace game {

/// When the preparation ends, a share of the players turns into zombies.
class Gamemode_ZombieMode : public Gamemode_Main {
public:
    static void Describe(TypeInfo<Gamemode_ZombieMode>& type);

    int ZombieTeam = 1;
    /// At least one player turns.
    float ZombiePersentage = 0.2f;

private:
    void SyncRoundPrepareState(bool prepare) override;
};

} // namespace game
