#pragma once

#include <functional>
#include <string>

namespace services {

enum class AdType { Interstitial, RewardedVideo };

/// What can happen to an advertisement. Only a rewarded video finishes.
enum class AdEvent { Loaded, FailedToLoad, ShowFailed, Shown, Finished, Closed, Expired, Clicked };

/// One callback of the service.
struct AdReport {
    AdType Type;
    AdEvent Event;
    /// With `Closed`: whether it was watched to its end.
    bool Finished = false;
};

/// Called on the main thread.
using AdListener = std::function<void(const AdReport&)>;

/// Loads and shows full-screen advertisements.
class AdService {
public:
    virtual ~AdService() = default;

    /// For both types.
    virtual void Initialize(const std::string& applicationKey) = 0;
    virtual bool IsInitialized() const = 0;
    /// Starts loading one advertisement.
    virtual void Cache(AdType type) = 0;
    virtual bool IsLoaded(AdType type) = 0;
    virtual bool CanShow(AdType type) = 0;
    virtual bool Show(AdType type) = 0;
    /// Replaces the one listener of that type.
    virtual void SetListener(AdType type, AdListener listener) = 0;
};

/// The game's service. It shows the prefab "AdPlaceholder", keeps itself stocked, and contacts nobody.
AdService& Advertisements();

/// Forgets the key, the listeners and what was loaded, as a new run would.
void ResetAdvertisements();

} // namespace services
