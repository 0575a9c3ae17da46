#pragma once

#include "game/economy/Coins.h"
#include "game/framework/TranslatedText.h"
#include "game/framework/catalogues/AppearanceDB.h"

namespace game {

enum class CaseOpenType { Video, Gold, Silver };

/// `Hat` stands for every item without skins.
enum class ObjectInCaseType { Money, Weapon, Hat };

/// One prize of a case.
struct WeaponInCase {
    static void Describe(TypeInfo<WeaponInCase>& type);

    std::string WeaponName;
    std::string SkinName = "Standard";
    ObjectInCaseType ObjectType = ObjectInCaseType::Weapon;
    CoinType MoneyType = CoinType::Silver;
    /// An item has its own icon and quality; coins need these.
    Asset<Picture> Icon;
    WeaponQualityType LocalQuality = WeaponQualityType::Standard;
    float MoneyCount = 0;
    /// Its tiles in the strip, and so its weight.
    int CountInCase = 1;
};

/// A case with its price and prizes.
struct CaseInfo {
    static void Describe(TypeInfo<CaseInfo>& type);

    /// What buttons choose it by.
    std::string Name;
    TranslatedText Title;
    Asset<Picture> Icon;
    int Price = 0;
    CaseOpenType OpenType = CaseOpenType::Video;
    std::vector<WeaponInCase> WeaponsInCase;
};

} // namespace game
