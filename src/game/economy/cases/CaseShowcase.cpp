/*
 * Shows the chosen case with its price and prizes, and starts its opening once it is paid for.
 * Coins are paid at once in BuyCurrentCase, whereas a video is merely asked for there and its
 * report is picked up by OnUpdate. Both ways meet in CaseReady, which hands the case to
 * CaseOpenController; closing that screen calls Redraw here. CasesPageController picks a case by
 * name and opens the page.
 */
#include "game/economy/cases/CaseShowcase.h"

#include "engine/ui/Ui.h"
#include "game/economy/ads/AdGate.h"
#include "game/economy/ads/Shop.h"
#include "game/economy/cases/CaseOpenController.h"
#include "game/economy/items/SelectionPages.h"
#include "game/economy/items/WeaponSwitcher.h"

namespace game {

namespace {

void Listen() {
    Ads::Listen("CaseShowcase", [](AdType type) {
        // The same listener also hears of interstitials, and those must not open a case.
        if (type == AdType::RewardedVideo) CaseShowcase::AddShowed = true;
    });
}

CoinType CoinOf(const CaseInfo& info) {
    // A video case falls to silver too, so callers rule it out before they use the result.
    return info.OpenType == CaseOpenType::Gold ? CoinType::Gold : CoinType::Silver;
}

} // namespace

REGISTER_COMPONENT(CaseShowcase, MenuBaseScript);

void CaseShowcase::Describe(TypeInfo<CaseShowcase>& type) {
    type.Field("CaseOpenController", &CaseShowcase::CaseOpenController)
        .Field("Weapons", &CaseShowcase::Weapons)
        .Field("CaseDB", &CaseShowcase::CaseDB)
        .Field("MainCaseIcon", &CaseShowcase::MainCaseIcon)
        .Field("MainCaseName", &CaseShowcase::MainCaseName)
        .Field("PriceText", &CaseShowcase::PriceText)
        .Field("Tiles", &CaseShowcase::Tiles)
        .Field("BuyButton", &CaseShowcase::BuyButton)
        .Field("WatchButton", &CaseShowcase::WatchButton)
        .Field("SilverCoins", &CaseShowcase::SilverCoins)
        .Field("GoldCoins", &CaseShowcase::GoldCoins)
        .Field("NoMoney", &CaseShowcase::NoMoney)
        .Action("BuyCurrentCase", &CaseShowcase::BuyCurrentCase)
        .Action("CaseReady", &CaseShowcase::CaseReady);
}

void CaseShowcase::OnCreate() {
    // With the gate closed here the listener is not set, but BuyCurrentCase sets it again before
    // it asks for a video.
    if (!GoogleMobileAdsController::IsOpen()) return;
    Log::Info("CaseShowcase Awake");
    Listen();
    Ads::CacheBoth();
}

void CaseShowcase::OnUpdate() {
    if (!AddShowed && !Shop::AddShowed) return;
    // Either page's listener may have heard the report. Both flags are lowered together, so one
    // video opens no more than one case, and for a case priced in coins the report is dropped.
    AddShowed = Shop::AddShowed = false;
    if (CurrentCase().OpenType == CaseOpenType::Video) CaseReady();
}

void CaseShowcase::ShowCase(const std::string& name) {
    const auto found =
        std::find_if(CaseDB.begin(), CaseDB.end(), [&](const CaseInfo& info) { return info.Name == name; });
    // An unknown name leaves the current case chosen, which is then drawn again.
    if (found != CaseDB.end()) currentCaseID = found - CaseDB.begin();
    Redraw();
}

void CaseShowcase::Redraw() {
    const CaseInfo& info = CurrentCase();
    const bool video = info.OpenType == CaseOpenType::Video;
    MainCaseIcon->Picture = info.Icon;
    MainCaseName->SetText(info.Title.IsEmpty() ? info.Name : info.Title.LastText());
    PriceText->SetText(std::to_string(info.Price));
    GoldCoins->SetActive(info.OpenType == CaseOpenType::Gold);
    SilverCoins->SetActive(info.OpenType == CaseOpenType::Silver);
    BuyButton->SetActive(!video);
    WatchButton->SetActive(video);
    // A balance equal to the price is enough: with 100 coins, a case for 100 shows no warning.
    NoMoney->SetActive(!video && Coins::Balance(CoinOf(info)) < static_cast<float>(info.Price));

    std::vector<ItemLook> looks;
    // Prizes that are not found are left out of the list, just as BuildStrip leaves out those that
    // FindPrize rejects.
    for (const WeaponInCase& entry : info.WeaponsInCase)
        if (const auto prize = IsKnown(entry) ? CaseOpenController->FindPrize(entry) : std::nullopt)
            looks.push_back(prize->Look);
    Tiles.Show(looks);
}

bool CaseShowcase::IsKnown(const WeaponInCase& entry) const {
    // The pages are searched for weapons alone. Coins and items without skins pass here, and
    // FindPrize looks the latter up in the catalogues.
    if (entry.ObjectType != ObjectInCaseType::Weapon) return true;
    for (const Ref<MenuWeaponSelectBase>& page : Weapons)
        if (page->FindSkin(entry.WeaponName, entry.SkinName)) return true;
    Log::Error("SKin not FOUND {} {}", entry.WeaponName, entry.SkinName);
    return false;
}

bool CaseShowcase::CanOpen() const {
    // Builds a strip just to learn whether the case holds a known prize. Without this test a
    // player could pay for a case that ShowCase then refuses to open. ShowCase shuffles a strip of
    // its own.
    return !CaseOpenController->caseActive && !CaseOpenController->BuildStrip(CurrentCase()).empty();
}

void CaseShowcase::BuyCurrentCase() {
    if (!CanOpen()) return;
    if (CurrentCase().OpenType != CaseOpenType::Video) {
        // The case opens only if the payment succeeds; otherwise nothing changes.
        if (Coins::Pay(CoinOf(CurrentCase()), static_cast<float>(CurrentCase().Price))) CaseReady();
    } else if (GoogleMobileAdsController::IsOpen()) {
        // The service has one listener, and the shop may have taken its place.
        Listen();
        services::Advertisements().Show(AdType::RewardedVideo);
    }
}

void CaseShowcase::CaseReady() {
    // Tested here as well, because a shown video and the scene's action arrive without passing
    // through BuyCurrentCase.
    if (!CanOpen()) return;
    // Both buttons stay hidden until the next Redraw, which CloseCase calls.
    BuyButton->SetActive(false);
    WatchButton->SetActive(false);
    CaseOpenController->ShowCase(CurrentCase());
}

REGISTER_COMPONENT(CasesPageController, MenuBaseScript);

void CasesPageController::Describe(TypeInfo<CasesPageController>& type) {
    type.Field("WeaponSwitcher", &CasesPageController::WeaponSwitcher)
        .Field("CaseShowcase", &CasesPageController::CaseShowcase)
        .Action("OpenCaseShowcasePage", &CasesPageController::OpenCaseShowcasePage);
}

void CasesPageController::OpenCaseShowcasePage(const std::string& name) {
    // The case is chosen first, so the page already holds it when it opens.
    CaseShowcase->ShowCase(name);
    WeaponSwitcher->OpenPage("CaseShowcase");
}

} // namespace game
