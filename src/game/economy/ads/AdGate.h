#pragma once

#include "game/Game.h"
#include "services/Advertisements.h"
#include "services/Analytics.h"

namespace game {

using services::AdType;

/// The control record that allows or forbids advertisements.
struct InfoData {
    static void Describe(TypeInfo<InfoData>& type);
    /// Throws `std::runtime_error` for a text that is no such record.
    static InfoData Deserialize(std::string_view text);

    bool AdsRestricted = false;
};

/// Fetches the control record at start-up. No advertisement is asked for until it allows them.
class GoogleMobileAdsController : public Component {
public:
    static void Describe(TypeInfo<GoogleMobileAdsController>& type);

    static inline bool infoAvailable = false;
    static inline InfoData ControlInfo;
    static bool InfoAvailable() { return infoAvailable; }
    static bool IsOpen() { return infoAvailable && !ControlInfo.AdsRestricted; }

    /// Closes the gate and fetches the record anew.
    void UpdateInfo();

    /// When empty, the address that the run's server gives.
    std::string InfoURL;
    std::string AppKey;

private:
    void OnStart() override;
    Routine Fetch(std::string address);
};

/// Shows an interstitial after a toast and a waiting panel.
class ShowInterstitialAd : public Component {
public:
    static void Describe(TypeInfo<ShowInterstitialAd>& type);

    void ShowAd() { ShowLoadingAdverstion(); }
    void ShowLoadingAdverstion();
    void HideLoadingAdverstion();

    Ref<SceneObject> LoadingAdverstion;
    std::string AppKey;

private:
    void OnStart() override;
};

/// Marks the place in a scene where advertisements are set up. It does nothing: the gate initialises the service.
class Ad_Initialize : public Component {};

/// Covers the offer of a video while the gate is closed, when asking for one would do nothing.
class VideoOffer : public Component {
public:
    static void Describe(TypeInfo<VideoOffer>& type);

    Ref<SceneObject> Cover;

private:
    void OnLateUpdate() override { Cover->SetActive(!GoogleMobileAdsController::IsOpen()); }
};

/// What the pages that show advertisements have in common.
namespace Ads {

/// Becomes the listener of both types: logs each callback under `owner`, and passes on those that say "shown".
void Listen(std::string owner, std::function<void(AdType)> shown);

/// Loads one of each type, once the service is initialised.
void CacheBoth();

/// What every advertisement event carries.
services::AnalyticsParameters EventParameters();

} // namespace Ads

} // namespace game
