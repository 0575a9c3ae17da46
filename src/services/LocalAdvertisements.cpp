/*
 * Plays the part of an advertisement service with a timed placeholder. Each type has a slot with
 * its load time and its listener; showing empties the slot, creates the prefab and hooks into its
 * `Report` callback. The placeholder stops the game's clock, reports clicks, the end and the
 * closing through that callback, and its closing fills the slot again. Loading is immediate, so
 * listeners are called from within `Cache`, `IsLoaded` and `Show`.
 */
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "services/Advertisements.h"

#include <array>

namespace services {

using namespace engine;

namespace {

/// Stands in for an advertisement. The game's clock stops meanwhile, as it does behind one on a phone.
class AdPlaceholder : public Component {
public:
    static void Describe(TypeInfo<AdPlaceholder>& type) {
        type.Field("Length", &AdPlaceholder::Length)
            .Field("Progress", &AdPlaceholder::Progress)
            .Action("Click", &AdPlaceholder::Click)
            .Action("Close", &AdPlaceholder::Close);
    }

    void Click() { Report(AdEvent::Clicked, false); }
    void Close() { Object().Destroy(); }

    /// In seconds.
    float Length = 3;
    Ref<Image> Progress;
    std::function<void(AdEvent, bool finished)> Report;

private:
    void OnCreate() override {
        // The scale is saved before it is set to zero, so that a game which was already slowed or
        // paused gets its own value back. Progress is measured in real time, because the scaled
        // clock stands still.
        timeScale = Time::Scale();
        Time::SetScale(0);
        began = Time::RealNow();
    }

    void OnUpdate() override {
        // With a `Length` of 3, the bar is at 0.5 after 1.5 seconds, and the video ends at 1.
        Progress->FillAmount = static_cast<float>((Time::RealNow() - began) / Length);
        if (Progress->FillAmount < 1) return;
        // Set before `Close`, so that the `Closed` report from `OnDestroy` carries true.
        finished = true;
        Report(AdEvent::Finished, finished);
        Close();
    }

    void OnDestroy() override {
        // The clock is restored before the report, so the listener does not run with time stopped.
        Time::SetScale(timeScale);
        if (Report) Report(AdEvent::Closed, finished);
    }

    float timeScale = 1;
    double began = 0;
    bool finished = false;
};

REGISTER_COMPONENT(AdPlaceholder, Component);

class LocalAdService final : public AdService {
public:
    void Initialize(const std::string& applicationKey) override {
        initialized = !applicationKey.empty();
        Cache(AdType::Interstitial);
        Cache(AdType::RewardedVideo);
    }

    bool IsInitialized() const override { return initialized; }

    void Cache(AdType type) override {
        // A stocked slot returns without a report, so there is no second `Loaded` for the same
        // advertisement.
        if (SlotOf(type).LoadedAt) return;
        if (initialized) SlotOf(type).LoadedAt = Time::RealNow();
        Tell({type, initialized ? AdEvent::Loaded : AdEvent::FailedToLoad});
    }

    bool IsLoaded(AdType type) override {
        std::optional<double>& loadedAt = SlotOf(type).LoadedAt;
        // Loaded at 100 and asked about at 3701, an advertisement is 3601 seconds old: it is
        // reported as expired and replaced at once. `loadedAt` refers to the slot itself, so the
        // result below reflects the new stock.
        if (loadedAt && Time::RealNow() - *loadedAt > ShelfLife) {
            loadedAt.reset();
            Tell({type, AdEvent::Expired});
            Cache(type);
        }
        return loadedAt.has_value();
    }

    bool CanShow(AdType type) override { return !showing && IsLoaded(type); }

    bool Show(AdType type) override {
        if (!CanShow(type)) {
            Tell({type, AdEvent::ShowFailed});
            return false;
        }
        // Emptied before showing, since `Cache` would otherwise return early when the
        // advertisement closes.
        SlotOf(type).LoadedAt.reset();
        showing = Instantiate(*Prefabs::Find("AdPlaceholder"))->Get<AdPlaceholder>();
        showing->Report = [this, type](AdEvent event, bool finished) {
            // An interstitial's `Finished` is held back here, though its `Closed` still tells
            // whether it ran to the end. The listener hears `Closed` before the `Loaded` of the
            // next one.
            if (event != AdEvent::Finished || type == AdType::RewardedVideo) Tell({type, event, finished});
            if (event == AdEvent::Closed) Cache(type);
        };
        Tell({type, AdEvent::Shown});
        return true;
    }

    void SetListener(AdType type, AdListener listener) override { SlotOf(type).Listener = std::move(listener); }

private:
    /// Seconds for which a loaded advertisement stays good.
    static constexpr double ShelfLife = 3600;

    struct Slot {
        std::optional<double> LoadedAt;
        AdListener Listener;
    };

    Slot& SlotOf(AdType type) { return slots[static_cast<std::size_t>(type)]; }

    void Tell(const AdReport& report) {
        // Works on a copy, so a listener may replace itself through `SetListener` while it runs.
        if (const AdListener listener = SlotOf(report.Type).Listener) listener(report);
    }

    bool initialized = false;
    // Indexed by the value of `AdType`, so a new type needs another slot.
    std::array<Slot, 2> slots;
    Ref<AdPlaceholder> showing;
};

LocalAdService& Local() {
    static LocalAdService service;
    return service;
}

} // namespace

AdService& Advertisements() {
    return Local();
}

void ResetAdvertisements() {
    // Assigns over the one instance instead of replacing it, so references from `Advertisements`
    // stay valid.
    Local() = {};
}

} // namespace services
