/*
 * When the prepare state arrives as true, the server moves randomly taken player records to
 * ZombieTeam, after the base class has handled the change.
 */
#include "game/modes/zombie/Gamemode_ZombieMode.h"

#include "game/match/PlayerOnServer_Main.h"

namespace game {

REGISTER_COMPONENT(Gamemode_ZombieMode, Gamemode_Main);

void Gamemode_ZombieMode::Describe(TypeInfo<Gamemode_ZombieMode>& type) {
    type.Field("ZombieTeam", &Gamemode_ZombieMode::ZombieTeam)
        .Field("ZombiePersentage", &Gamemode_ZombieMode::ZombiePersentage);
}

void Gamemode_ZombieMode::SyncRoundPrepareState(bool prepare) {
    Gamemode_Main::SyncRoundPrepareState(prepare);
    if (!prepare || !Virtual::isServer()) return;
    auto pool = Records();
    // At 0.2, 12 players give 2.4 and so 2 zombies; 2 players give 0.4, which is raised to 1.
    const int count = std::max(1, RoundToInt(ZombiePersentage * static_cast<float>(pool.size())));
    for (int i = 0; i < count && !pool.empty(); ++i) TakeRandom(pool)->ChangeTeam(ZombieTeam);
}

} // namespace game
