#pragma once

#include "game/match/RoleInfo.h"

namespace game {

class PlayerHealth;

namespace GameHelper {

/// Shows the effect everywhere and hurts what is in range, less with distance, in the local player's name.
void Explosion(const std::string& WeaponName, float Radius, float DMGArround, const std::string& ExplosionPrefab,
               Vec3 position);

/// The target's colour when everybody may see it or the roles are the same; else, and for a missing role, the neutral
/// one.
Color GetSafeRoleColor(const RoleInfo* myRole, const RoleInfo* targetRole, Color neutralColor);
Color GetSafeRoleColor(const RoleInfo* myRole, Ref<PlayerHealth> Enemy, Color neutral);
/// The same, but a role without `ShowThisTeam` is neutral even to its own members.
Color GetUnicalRoleColor(const RoleInfo* myRole, const RoleInfo* targetRole, Color neutralColor);
/// The role of a character's player; null when it has none.
const RoleInfo* GetMyRole(Ref<PlayerHealth> myPlayer);

} // namespace GameHelper

} // namespace game
