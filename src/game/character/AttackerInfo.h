#pragma once

#include "game/Game.h"

namespace game {

class PlayerOnServer_Main;

/// Where a hit came from. It travels with every damage call and death event.
struct AttackerInfo {
    static void Describe(TypeInfo<AttackerInfo>& type);

    /// The weapon of damage that no player dealt.
    static constexpr std::string_view WorldWeapon = "World";

    AttackerInfo() = default;
    AttackerInfo(std::string weapon, float dmg, int karma, bool flamethrower, std::uint64_t attackerPlayerID,
                 bool hasDamagePosition, Vec3 damageFromPosition, std::vector<std::string> helpInfo = {});

    static AttackerInfo GenerateWorld(float dmg);
    /// A hit by the local player, from where their character stands.
    static AttackerInfo GenerateFromMyPlayer(int dmg, std::string weapon, std::vector<std::string> helpInfo,
                                             bool flame);
    static AttackerInfo GenerateFromMyPlayer(float dmg, std::string weapon, bool flame);
    /// With the weapon that the local player holds.
    static AttackerInfo GenerateFromMyPlayer(float dmg, bool flame);

    /// The attacker's match record; empty for the world.
    Ref<PlayerOnServer_Main> FindPlayer() const;

    static void Fields(auto& wire, auto& self) {
        wire(self.Weapon, self.HelpInfo, self.DMG, self.Karma, self.Flamethrower, self.AttackerPlayerID,
             self.HasDamagePosition);
        if (self.HasDamagePosition) wire(self.DamageFromPosition);
    }

    std::string Weapon;
    /// Extra tokens; "LastUser" marks a DNA trace.
    std::vector<std::string> HelpInfo;
    float DMG = 0;
    std::int32_t Karma = 0;
    /// The hit sets its target on fire.
    bool Flamethrower = false;
    std::uint64_t AttackerPlayerID = 0;
    bool HasDamagePosition = false;
    Vec3 DamageFromPosition;
};

} // namespace game
