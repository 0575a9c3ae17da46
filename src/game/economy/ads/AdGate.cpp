/*
 * Keeps the gate that decides whether advertisements may be used, and holds the helpers shared by
 * the pages that show them. UpdateInfo closes the gate and starts Fetch, whose answer opens it or
 * leaves it shut; the result is static, so other classes just ask IsOpen. ShowInterstitialAd works
 * in two steps, a waiting panel and then the advertisement. Ads::Listen turns the service's
 * reports into log lines and a call to the page that listens.
 */
#include "game/economy/ads/AdGate.h"

#include "engine/platform/Http.h"
#include "game/framework/TranslatedText.h"
#include "game/framework/Virtual.h"
#include "network/ServerSettings.h"
#include "services/Device.h"

namespace game {

using services::AdEvent;
using services::Advertisements;

namespace {

constexpr float RetrySeconds = 1;
constexpr float WaitingPanelSeconds = 2;
constexpr int FirstErrorStatus = 400;
constexpr int NotFound = 404;

} // namespace

void InfoData::Describe(TypeInfo<InfoData>& type) {
    type.Field("AdsRestricted", &InfoData::AdsRestricted);
}

InfoData InfoData::Deserialize(std::string_view text) {
    return Virtual::Deserialize<InfoData>(ToBytes(text));
}

REGISTER_COMPONENT(GoogleMobileAdsController, Component);

void GoogleMobileAdsController::Describe(TypeInfo<GoogleMobileAdsController>& type) {
    type.Field("InfoURL", &GoogleMobileAdsController::InfoURL)
        .Field("AppKey", &GoogleMobileAdsController::AppKey)
        .State("InfoAvailable", [](GoogleMobileAdsController&) { return InfoAvailable(); })
        .Action("UpdateInfo", &GoogleMobileAdsController::UpdateInfo);
}

void GoogleMobileAdsController::OnStart() {
    UpdateInfo();
    // Fetch and its delayed retry run on this component, so it has to outlive the scene that
    // started it.
    Object().KeepAcrossScenes();
}

void GoogleMobileAdsController::UpdateInfo() {
    // The gate must shut before the request goes out, or the previous answer would hold while the
    // new one is awaited. ControlInfo itself is kept until a new record has been read.
    infoAvailable = false;
    Start(Fetch(InfoURL.empty() ? ServerSettings::Current().AdvertisementUrl : InfoURL));
}

Routine GoogleMobileAdsController::Fetch(std::string address) {
    // Holding the request here keeps `response`, which refers into it, valid to the end of the
    // routine.
    const std::shared_ptr<const HttpRequest> request = Http::Get(address);
    co_await request;
    const HttpResponse& response = request->Response;
    // Status 0 means that no answer came at all. The gate stays shut and the fetch is repeated a
    // second later, for as long as that goes on.
    if (response.Status == 0) {
        InvokeAfter("UpdateInfo", RetrySeconds);
        co_return;
    }

    // Just the last part of the address is logged: "host/ads/info.json" gives "info.json". Without
    // a slash, rfind returns npos, which plus one is 0, so the whole address is taken.
    const std::string page = address.substr(address.rfind('/') + 1);
    if (response.Status >= FirstErrorStatus) {
        Log::Error("{}: HTTP Error: {}", page, response.Status);
        // A missing record counts as an answer, and the restriction already held in ControlInfo,
        // false by default, applies. Other error statuses leave the gate shut, and they are not
        // retried here.
        infoAvailable = response.Status == NotFound;
    } else if (!response.Error.empty()) {
        Log::Error("{}: Error: {}", page, response.Error);
        infoAvailable = true;
    } else {
        // A malformed record throws here, before the flag is set, so the gate stays shut.
        ControlInfo = InfoData::Deserialize(response.Body);
        infoAvailable = true;
    }
    if (!ControlInfo.AdsRestricted && !Advertisements().IsInitialized()) Advertisements().Initialize(AppKey);
}

REGISTER_COMPONENT(ShowInterstitialAd, Component);

void ShowInterstitialAd::Describe(TypeInfo<ShowInterstitialAd>& type) {
    type.Field("LoadingAdverstion", &ShowInterstitialAd::LoadingAdverstion)
        .Field("AppKey", &ShowInterstitialAd::AppKey)
        .Action("ShowAd", &ShowInterstitialAd::ShowAd)
        .Action("HideLoadingAdverstion", &ShowInterstitialAd::HideLoadingAdverstion);
}

void ShowInterstitialAd::OnStart() {
    // This is asked once. If the record arrives later, Fetch initialises the service instead.
    if (!GoogleMobileAdsController::IsOpen()) return;
    Advertisements().Initialize(AppKey);
    Ads::CacheBoth();
}

void ShowInterstitialAd::ShowLoadingAdverstion() {
    if (!GoogleMobileAdsController::IsOpen()) return;
    services::AdService& service = Advertisements();
    if (!service.CanShow(AdType::Interstitial)) Ads::CacheBoth();
    if (!service.CanShow(AdType::RewardedVideo)) service.Cache(AdType::RewardedVideo);
    // With nothing ready there is no toast and no panel; the press has merely asked for loading,
    // which may serve the next one.
    if (!service.CanShow(AdType::RewardedVideo) && !service.CanShow(AdType::Interstitial)) return;

    services::ShowToast::Show(Translate("ads.soon"));
    LoadingAdverstion->SetActive(true);
    InvokeAfter("HideLoadingAdverstion", WaitingPanelSeconds);
}

// The interstitial is shown from here, when the panel's two seconds are over. Readiness is asked
// again because it may have changed during the wait.
void ShowInterstitialAd::HideLoadingAdverstion() {
    services::AdService& service = Advertisements();
    if (service.CanShow(AdType::Interstitial)) service.Show(AdType::Interstitial);
    if (service.CanShow(AdType::RewardedVideo)) service.Cache(AdType::RewardedVideo);
    LoadingAdverstion->SetActive(false);
}

REGISTER_COMPONENT(Ad_Initialize, Component);
REGISTER_COMPONENT(VideoOffer, Component);

void VideoOffer::Describe(TypeInfo<VideoOffer>& type) {
    type.Field("Cover", &VideoOffer::Cover);
}

void Ads::Listen(std::string owner, std::function<void(AdType)> shown) {
    // Both arguments are moved into the listener, which is called long after this function has
    // returned.
    const auto listener = [owner = std::move(owner), shown = std::move(shown)](const services::AdReport& report) {
        const bool video = report.Type == AdType::RewardedVideo;
        const char* outcome = report.Finished ? " finished=True" : " finished=False";
        Log::Info("{} on{}{}{}", owner, EnumName(report.Type), EnumName(report.Event),
                  video && report.Event == AdEvent::Closed ? outcome : "");
        if (report.Event == AdEvent::Shown) shown(report.Type);
        if (!video && report.Event == AdEvent::Clicked)
            services::Analytics::Reported().Send("InterstitialClicked", EventParameters());
    };
    Advertisements().SetListener(AdType::Interstitial, listener);
    Advertisements().SetListener(AdType::RewardedVideo, listener);
}

void Ads::CacheBoth() {
    if (!Advertisements().IsInitialized()) return;
    Advertisements().Cache(AdType::Interstitial);
    Advertisements().Cache(AdType::RewardedVideo);
}

services::AnalyticsParameters Ads::EventParameters() {
    return {{"UTC_Time", DateTime::UtcNow().ToString()}, {"PlayerName", Virtual::v->GetMyName()}};
}

} // namespace game
