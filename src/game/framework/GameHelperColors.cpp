// The colours in which players see each other's roles.
#include "game/character/PlayerHealth.h"
#include "game/framework/GameHelper.h"
#include "game/match/PlayerOnServer_Main.h"

namespace game {

Color GameHelper::GetSafeRoleColor(const RoleInfo* myRole, const RoleInfo* targetRole, Color neutralColor) {
    if (!myRole || !targetRole) return neutralColor;
    // Roles are matched by name, so two separate RoleInfo objects with one name count as the same
    // role.
    const bool visible = targetRole->TeamShowType == TeamShowType::All || myRole->Name == targetRole->Name;
    return visible ? targetRole->color : neutralColor;
}

Color GameHelper::GetSafeRoleColor(const RoleInfo* myRole, Ref<PlayerHealth> Enemy, Color neutral) {
    const RoleInfo* enemyRole = GetMyRole(Enemy);
    // These checks only log: the overload called below turns either null into the neutral colour.
    if (!enemyRole) Log::Error("Enemy player role null");
    if (!myRole) Log::Error("My player role null");
    return GetSafeRoleColor(myRole, enemyRole, neutral);
}

Color GameHelper::GetUnicalRoleColor(const RoleInfo* myRole, const RoleInfo* targetRole, Color neutralColor) {
    // ShowThisTeam is tested first, so it hides a role even when its TeamShowType is All. A null
    // target stops here, before the flag is read.
    return targetRole && targetRole->ShowThisTeam ? GetSafeRoleColor(myRole, targetRole, neutralColor) : neutralColor;
}

const RoleInfo* GameHelper::GetMyRole(Ref<PlayerHealth> myPlayer) {
    // A null character gives a null record, and that gives a null role.
    const Ref<PlayerOnServer_Main> record = myPlayer ? myPlayer->MyPlayer() : nullptr;
    return record ? record->getMyRole() : nullptr;
}

} // namespace game
