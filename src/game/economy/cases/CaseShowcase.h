#pragma once

#include "game/economy/ItemTile.h"
#include "game/economy/cases/CaseInfo.h"
#include "game/menu/MenuBaseScript.h"

namespace game {

class CaseOpenController;
class MenuWeaponSelectBase;
class WeaponSwitcher;

/// Shows one case with its prizes, and takes the payment for it.
class CaseShowcase : public MenuBaseScript {
public:
    static void Describe(TypeInfo<CaseShowcase>& type);

    /// A video that this page asked for was shown.
    static inline bool AddShowed = false;

    const CaseInfo& CurrentCase() const { return CaseDB.at(currentCaseID); }
    /// An unknown name keeps the current case.
    void ShowCase(const std::string& name);
    void Redraw();
    void BuyCurrentCase();
    /// Opens the current case without payment.
    void CaseReady();

    Ref<game::CaseOpenController> CaseOpenController;
    std::vector<Ref<MenuWeaponSelectBase>> Weapons;
    std::vector<CaseInfo> CaseDB;
    Ref<Image> MainCaseIcon;
    Ref<Text> MainCaseName, PriceText;
    TilePool Tiles;
    Ref<SceneObject> BuyButton, WatchButton, SilverCoins, GoldCoins;
    /// Shown while the balance is too small.
    Ref<SceneObject> NoMoney;

private:
    void OnCreate() override;
    void OnUpdate() override;
    bool CanOpen() const;
    bool IsKnown(const WeaponInCase& entry) const;

    std::size_t currentCaseID = 0;
};

/// The list of cases.
class CasesPageController : public MenuBaseScript {
public:
    static void Describe(TypeInfo<CasesPageController>& type);

    void OpenCaseShowcasePage(const std::string& name);

    Ref<game::WeaponSwitcher> WeaponSwitcher;
    Ref<game::CaseShowcase> CaseShowcase;
};

} // namespace game
