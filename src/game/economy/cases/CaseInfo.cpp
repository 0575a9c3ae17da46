/*
 * Names the fields of a case and of its prizes for the type description. Nothing is checked here:
 * unknown items, unknown skins and negative counts are dealt with in CaseOpenController, when it
 * builds the strip.
 */
#include "game/economy/cases/CaseInfo.h"

#include "engine/render/Picture.h"

namespace game {

void WeaponInCase::Describe(TypeInfo<WeaponInCase>& type) {
    type.Field("WeaponName", &WeaponInCase::WeaponName)
        .Field("SkinName", &WeaponInCase::SkinName)
        .Field("ObjectType", &WeaponInCase::ObjectType)
        .Field("MoneyType", &WeaponInCase::MoneyType)
        .Field("Icon", &WeaponInCase::Icon)
        .Field("LocalQuality", &WeaponInCase::LocalQuality)
        .Field("MoneyCount", &WeaponInCase::MoneyCount)
        .Field("CountInCase", &WeaponInCase::CountInCase);
}

void CaseInfo::Describe(TypeInfo<CaseInfo>& type) {
    type.Field("Name", &CaseInfo::Name)
        .Field("Title", &CaseInfo::Title)
        .Field("Icon", &CaseInfo::Icon)
        .Field("Price", &CaseInfo::Price)
        .Field("OpenType", &CaseInfo::OpenType)
        .Field("WeaponsInCase", &CaseInfo::WeaponsInCase);
}

} // namespace game
