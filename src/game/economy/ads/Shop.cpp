/*
 * Lets the player earn coins by watching videos. A button stores a reward key in AdInProgress and
 * asks for a video; the listener merely raises AddShowed, and the next OnUpdate pays the key
 * through AdShowed. Flag and key are static, so they are shared by all shops and can be reached by
 * other pages.
 */
#include "game/economy/ads/Shop.h"

#include "game/economy/Coins.h"
#include "game/economy/ads/AdGate.h"
#include "game/menu/MenuSwitcher.h"
#include "game/menu/widgets/UI_ButtonSound.h"

namespace game {

using services::Advertisements;

namespace {

constexpr float GoldForVideo = 1;
constexpr float SilverForVideo = 100;

void Listen() {
    Ads::Listen("Shop", [](AdType) { Shop::AddShowed = true; });
}

// The service has one listener, and the case page may have taken its place.
void ShowVideo() {
    Listen();
    Advertisements().Show(AdType::RewardedVideo);
}

} // namespace

REGISTER_COMPONENT(Shop, MenuBaseScript);

void Shop::Describe(TypeInfo<Shop>& type) {
    type.Field("MenuController", &Shop::MenuController)
        .Field("Sound", &Shop::Sound)
        .Field("appKeyAndroid", &Shop::appKeyAndroid)
        .Field("WaitWindow", &Shop::WaitWindow)
        .Action("ShowGoldAd", &Shop::ShowGoldAd)
        .Action("ShowSilverAd", &Shop::ShowSilverAd)
        .Action("ShowNoneAd", &Shop::ShowNoneAd)
        .Action("ShowAnotherAd", &Shop::ShowAnotherAd)
        .Action("ShowWaitWindow", &Shop::ShowWaitWindow)
        .Action("HideWaitWindow", &Shop::HideWaitWindow);
}

void Shop::StartUp() {
    // Awaked belongs to this object, while Ready further down is shared: a later shop still
    // listens and loads, but does not replace `instance`.
    if (std::exchange(Awaked, true)) return;
    Log::Info("Shop Awake");
    Guarded("the shop's start-up", [&] {
        Listen();
        Ads::CacheBoth();
        if (Ready) return;
        instance = this;
        PrepareAdSystem();
        // Set last, so that if the preparation throws, the next shop to start tries it again.
        Ready = true;
    });
}

void Shop::PrepareAdSystem() {
    shop = this;
    if (!GoogleMobileAdsController::IsOpen()) return;
    Log::Info("Shop PrepareAdSystem");
    Listen();
    // A closed gate returns before this flag is touched, so a later call can still initialise the
    // service.
    if (!std::exchange(AdRegistrated, true)) Advertisements().Initialize(appKeyAndroid);
}

void Shop::TheMenuOpened() {
    // A key left from an earlier visit must not be paid by a video shown during this one.
    AdInProgress.clear();
    shop = this;
}

void Shop::OnUpdate() {
    // The flag is lowered as it is read, so one report pays once.
    if (std::exchange(AddShowed, false)) AdShowed();
    if (!BackPressed()) return;
    MenuController->OpenPage(MainMenuPage::Menu);
    Sound->OnClick();
}

// The key is taken by value because ShowNoneAd passes AdInProgress itself, which is assigned
// below.
void Shop::Request(const std::string& event, std::string key) {
    if (!GoogleMobileAdsController::IsOpen() || !Advertisements().IsLoaded(AdType::RewardedVideo)) return;
    services::Analytics::Custom().Send(event, Ads::EventParameters());
    AdInProgress = std::move(key);
    ShowVideo();
}

void Shop::ShowAnotherAd(const std::string& key) {
    if (!GoogleMobileAdsController::IsOpen()) return;
    AdInProgress = key;
    services::Analytics::Send("RequestAnotherAD", Ads::EventParameters());
    ShowVideo();
}

void Shop::AdShowed() {
    // The key is taken out before anything is paid. A handler of OnAdShowed may then ask for
    // another video, and its new key is not wiped.
    const std::string key = std::exchange(AdInProgress, {});
    if (key == "Gold")
        Coins::Balance(CoinType::Gold) += GoldForVideo;
    else if (key == "Gray")
        Coins::Balance(CoinType::Silver) += SilverForVideo;
    else if (!key.empty())
        Guarded("a video's reward", [&] { OnAdShowed.Raise(key); });
}

} // namespace game
