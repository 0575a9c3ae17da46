/*
 * Fills in the record of a hit, either for the world or for the local player, and finds the
 * attacker again from the stored ID. The overloads for the local player build on one another, down
 * to the one that reads the match record and the body.
 */
#include "game/character/AttackerInfo.h"

#include "game/framework/Virtual.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/weapons/WeaponController.h"

namespace game {

namespace {
constexpr int WorldKarma = 1000;
}

void AttackerInfo::Describe(TypeInfo<AttackerInfo>& type) {
    type.Field("Weapon", &AttackerInfo::Weapon)
        .Field("HelpInfo", &AttackerInfo::HelpInfo)
        .Field("DMG", &AttackerInfo::DMG)
        .Field("Karma", &AttackerInfo::Karma)
        .Field("Flamethrower", &AttackerInfo::Flamethrower)
        .Field("AttackerPlayerID", &AttackerInfo::AttackerPlayerID)
        .Field("HasDamagePosition", &AttackerInfo::HasDamagePosition)
        .Field("DamageFromPosition", &AttackerInfo::DamageFromPosition);
}

// The tokens come last so that callers can leave them out.
AttackerInfo::AttackerInfo(std::string weapon, float dmg, int karma, bool flamethrower, std::uint64_t attackerPlayerID,
                           bool hasDamagePosition, Vec3 damageFromPosition, std::vector<std::string> helpInfo)
    : Weapon(std::move(weapon)), HelpInfo(std::move(helpInfo)), DMG(dmg), Karma(karma), Flamethrower(flamethrower),
      AttackerPlayerID(attackerPlayerID), HasDamagePosition(hasDamagePosition), DamageFromPosition(damageFromPosition) {
}

// World damage has player ID 0 and no position, so `Fields` leaves the position off the wire.
AttackerInfo AttackerInfo::GenerateWorld(float dmg) {
    return {std::string(WorldWeapon), dmg, WorldKarma, false, 0, false, {}};
}

AttackerInfo AttackerInfo::GenerateFromMyPlayer(int dmg, std::string weapon, std::vector<std::string> helpInfo,
                                                bool flame) {
    AttackerInfo info = GenerateFromMyPlayer(static_cast<float>(dmg), std::move(weapon), flame);
    info.HelpInfo = std::move(helpInfo);
    return info;
}

// The local player's match record must exist. The body may be missing; then the hit is marked as
// having no position and carries a zero vector.
AttackerInfo AttackerInfo::GenerateFromMyPlayer(float dmg, std::string weapon, bool flame) {
    const Ref<PlayerOnServer_Main> me = Virtual::v->MyPlayer();
    const Ref<Transform> body = me->SpawnedPlayerMovableTransform();
    return {std::move(weapon),
            dmg,
            me->Karma,
            flame,
            me->PlayerID,
            static_cast<bool>(body),
            body ? body->Position() : Vec3()};
}

// Reads the weapon at the moment of the call, so a delayed hit names what is held by then. Without
// a weapon controller the name is empty.
AttackerInfo AttackerInfo::GenerateFromMyPlayer(float dmg, bool flame) {
    const Ref<WeaponController> hands = WeaponController::instance;
    return GenerateFromMyPlayer(dmg, hands ? hands->CurrentWeapon.Weapon.Name : "", flame);
}

// Empty as long as no `MainModeLoad` exists.
Ref<PlayerOnServer_Main> AttackerInfo::FindPlayer() const {
    return MainModeLoad::instance ? MainModeLoad::instance->GetPlayerByOwnerID(AttackerPlayerID) : nullptr;
}

} // namespace game
