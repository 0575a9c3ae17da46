/*
 * Turns the record of a dead body into separate findings for a screen. Each subclass implements
 * Prepare, which reads the body or the player, fills its own widgets and ShowText, and answers
 * whether there is anything to tell. A false answer can come after some texts are written, so the
 * result, not the text, decides whether the finding holds. SelectThis passes a chosen entry's
 * Number back to the screen.
 */
#include "game/modes/mafia/screens/UI_DeadPlayerHelper.h"

#include "core/Text.h"
#include "game/character/PlayerDNA.h"
#include "game/framework/MonoExtensions.h"
#include "game/inventory/RoleItemBase.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/modes/mafia/screens/UI_DeadPlayerInfo.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/tools/BombController.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(UI_DeadPlayerHelper, Component);
REGISTER_COMPONENT(UI_DeadPlayer_Avatar, UI_DeadPlayerHelper);
REGISTER_COMPONENT(UI_DeadPlayer_Role, UI_DeadPlayerHelper);
REGISTER_COMPONENT(UI_DeadPlayer_Weapon, UI_DeadPlayerHelper);
REGISTER_COMPONENT(UI_DeadPlayer_DeadTime, UI_DeadPlayerHelper);
REGISTER_COMPONENT(UI_DeadPlayer_DNA, UI_DeadPlayerHelper);
REGISTER_COMPONENT(UI_DeadPlayer_Armor, UI_DeadPlayerHelper);
REGISTER_COMPONENT(UI_DeadPlayer_BombWire, UI_DeadPlayerHelper);

void UI_DeadPlayerHelper::Describe(TypeInfo<UI_DeadPlayerHelper>& type) {
    type.Field("UI_DeadPlayerInfo", &UI_DeadPlayerHelper::UI_DeadPlayerInfo)
        .Field("Select", &UI_DeadPlayerHelper::Select)
        .Field("TextInfo", &UI_DeadPlayerHelper::TextInfo)
        .Action("SelectThis", &UI_DeadPlayerHelper::SelectThis);
}

void UI_DeadPlayerHelper::SelectThis() {
    // Number has to match the entry's place in the list, as it is all that the screen is given to
    // tell the entries apart.
    UI_DeadPlayerInfo->SelectThis(Number);
}

void UI_DeadPlayerHelper::ShowAge(const DeadPlayer_Info& body) const {
    // With a start of 100 and the clock at 165, 65 seconds go to getTime. The text is a snapshot
    // and does not tick on by itself.
    TextInfo->SetText(MonoExtensions::getTime(static_cast<float>(Time::Now()) - body.DNA_StartTime));
}

void UI_DeadPlayer_Avatar::Describe(TypeInfo<UI_DeadPlayer_Avatar>& type) {
    type.Field("Icon", &UI_DeadPlayer_Avatar::Icon);
}

bool UI_DeadPlayer_Avatar::Prepare(Ref<PlayerOnServer_Main> player, const DeadPlayer_Info&) {
    if (!player) return false;
    Icon->Picture = player->Avatar();
    return true;
}

void RoleToName::Describe(TypeInfo<RoleToName>& type) {
    type.Field("Role", &RoleToName::Role).Field("Text", &RoleToName::Text);
}

void UI_DeadPlayer_Role::Describe(TypeInfo<UI_DeadPlayer_Role>& type) {
    type.Field("RoleBackground", &UI_DeadPlayer_Role::RoleBackground).Field("RoleList", &UI_DeadPlayer_Role::RoleList);
}

bool UI_DeadPlayer_Role::Prepare(Ref<PlayerOnServer_Main> player, const DeadPlayer_Info&) {
    const RoleInfo* role = player ? player->getMyRole() : nullptr;
    if (!role) return false;
    // Cuts by code point, not by byte, so a first letter that takes several bytes in UTF-8 stays
    // whole.
    TextInfo->SetText(FromCodePoints(ToCodePoints(role->RoleName.LastText()).substr(0, 1)));
    RoleBackground->Color = role->color;
    // The search goes by the role's Name, not by the RoleName text shown on the entry.
    const auto entry = std::ranges::find(RoleList, role->Name, &RoleToName::Role);
    if (entry != RoleList.end()) ShowText = entry->Text.LastText();
    return true;
}

void UI_DeadPlayer_Weapon::Describe(TypeInfo<UI_DeadPlayer_Weapon>& type) {
    type.Field("Icon", &UI_DeadPlayer_Weapon::Icon)
        .Field("Weapon_Fire", &UI_DeadPlayer_Weapon::Weapon_Fire)
        .Field("WeaponInfo", &UI_DeadPlayer_Weapon::WeaponInfo)
        .Field("WeaponFireInfo", &UI_DeadPlayer_Weapon::WeaponFireInfo)
        .Field("WeaponController", &UI_DeadPlayer_Weapon::WeaponController);
}

bool UI_DeadPlayer_Weapon::Prepare(Ref<PlayerOnServer_Main>, const DeadPlayer_Info& body) {
    // An attacker record is needed before its weapon can be read, so the empty case is tested
    // first.
    if (!body.LastUser || body.LastUser->Weapon == AttackerInfo::WorldWeapon) return false;
    const bool burnt = body.LastUser->Flamethrower;
    const game::WeaponInfo* row = WeaponController->FindWeapon(body.LastUser->Weapon);
    ShowText = (burnt ? WeaponFireInfo : WeaponInfo).LastText();
    Weapon_Fire->SetActive(burnt);
    // Fire shows Weapon_Fire in place of a picture. A weapon that FindWeapon does not find also
    // leaves the picture empty, yet the finding still counts.
    Icon->Picture = row && !burnt ? row->Icon : nullptr;
    return true;
}

void UI_DeadPlayer_DeadTime::Describe(TypeInfo<UI_DeadPlayer_DeadTime>& type) {
    type.Field("DeadTimeInfo", &UI_DeadPlayer_DeadTime::DeadTimeInfo);
}

bool UI_DeadPlayer_DeadTime::Prepare(Ref<PlayerOnServer_Main>, const DeadPlayer_Info& body) {
    // Must come first, since the next line reads the formatted time back from TextInfo.
    ShowAge(body);
    ShowText = DeadTimeInfo.LastText() + " " + TextInfo->GetText();
    return body.LastUser.has_value();
}

void UI_DeadPlayer_DNA::Describe(TypeInfo<UI_DeadPlayer_DNA>& type) {
    type.Field("DNAInfo", &UI_DeadPlayer_DNA::DNAInfo);
}

bool UI_DeadPlayer_DNA::Prepare(Ref<PlayerOnServer_Main>, const DeadPlayer_Info& body) {
    // With an end at 300 and the clock at 240, 60 seconds remain; from 300 on, the finding is
    // dropped before any text changes.
    const float left = body.DNA_DeadTime - static_cast<float>(Time::Now());
    if (!body.hasDNA || left <= 0) return false;
    TextInfo->SetText(MonoExtensions::getTime(left));
    ShowText = DNAInfo.LastText();
    return true;
}

void UI_DeadPlayer_Armor::Describe(TypeInfo<UI_DeadPlayer_Armor>& type) {
    type.Field("ArmorInfo", &UI_DeadPlayer_Armor::ArmorInfo);
}

bool UI_DeadPlayer_Armor::Prepare(Ref<PlayerOnServer_Main>, const DeadPlayer_Info& body) {
    ShowAge(body);
    ShowText = ArmorInfo.LastText();
    std::string token;
    // The texts are filled either way; what counts here is whether the token was found, not what
    // it holds.
    return body.BodyContains(Role_Armor::BodyToken, token, false, true);
}

void UI_DeadPlayer_BombWire::Describe(TypeInfo<UI_DeadPlayer_BombWire>& type) {
    type.Field("TextInfoForWire", &UI_DeadPlayer_BombWire::TextInfoForWire);
}

bool UI_DeadPlayer_BombWire::Prepare(Ref<PlayerOnServer_Main>, const DeadPlayer_Info& body) {
    std::string token;
    if (!body.BodyContains(BombController::BodyToken, token, true, false)) return false;
    ShowAge(body);
    // The token comes from another player.
    const int wire = token.back() - '0';
    ShowText = wire >= 0 && wire < std::ssize(TextInfoForWire) ? TextInfoForWire[wire].LastText() : "";
    return true;
}

} // namespace game
