#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/Ads/AdEvents.h"
#include "engine/Ads/AdKind.h"
#include "engine/Ads/AdOverlayState.h"
#include "engine/Ads/AdsSettings.h"
#include "engine/Ads/BannerSize.h"
#include "engine/Ads/BannerView.h"

namespace engine {

// The mediation manager: loads both kinds of advertisement by itself, shows one at a time as a
// full-screen overlay, and hands out banner views. It runs on its own real-time clock, moved by
// Advance (the AdsSystem does that every frame). Every event is queued and raised inside
// Advance, in the order it happened, so callbacks always run on the game thread.
class AdManager {
public:
    // Starts loading both kinds at once; build it through AdManagerBuilder.
    explicit AdManager(AdsSettings settings);
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    AdEvents interstitial;  // events of interstitial advertisements
    AdEvents rewarded;      // events of rewarded advertisements

    // The events of one kind. Throws AdException for an unknown kind.
    AdEvents& Events(AdKind kind);
    // What it was built with (durations clamped to 0 and up, the rate to 0..1).
    const AdsSettings& Settings() const { return _settings; }

    // Opens a loaded advertisement of that kind; without one, or while another is on screen,
    // the kind's failed-to-show event follows instead. Throws AdException for an unknown kind.
    void Show(AdKind kind);
    // Whether one of that kind is loaded and waiting; false for an unknown kind.
    bool IsLoaded(AdKind kind) const;

    // A new banner view of that size; it lives as long as someone holds it.
    std::shared_ptr<BannerView> GetBannerView(BannerSize size);
    // The banner views still held, oldest first, for drawing.
    std::vector<std::shared_ptr<const BannerView>> BannerViews() const;

    // Switches advertisements on return to the app on or off. Default: off.
    void SetAdsOnAppReturn(bool enabled) { _adsOnAppReturn = enabled; }
    bool AdsOnAppReturn() const { return _adsOnAppReturn; }
    // The platform reports that the player came back to the app: with the switch on, a loaded
    // interstitial is shown.
    void OnAppReturn();

    // Whether an advertisement is on screen; it then takes all input.
    bool IsShowing() const { return _showing.has_value(); }
    // The overlay to draw, or none.
    std::optional<AdOverlayState> Overlay() const;
    // The close control was pressed: closes the advertisement when closing is allowed now (an
    // interstitial after AdsSettings::interstitialClosableAfterSeconds; closing a rewarded one
    // early earns nothing). Returns whether it closed.
    bool Close();

    // Test hooks. Ends the one on screen as if its time had run out (a rewarded one completes).
    void ForceComplete();
    // Closes the one on screen at once, without completing, whatever the settings say.
    void ForceClose();

    // Moves the clock on by real seconds (negative counts as 0), then raises the events queued
    // so far. Events queued by those callbacks wait for the next Advance.
    void Advance(float realSeconds);
    // Real seconds this manager has run.
    double Clock() const { return _clock; }

private:
    struct Slot {
        bool loaded = false;
        bool loading = false;
        double readyAt = 0.0;  // clock time of the next load result
    };
    struct Showing {
        AdKind kind;
        double shownAt;  // clock time it opened
        double endsAt;
    };

    static bool IsKnown(AdKind kind) { return kind == AdKind::Interstitial || kind == AdKind::Rewarded; }
    static void ThrowUnknown(AdKind kind);
    Slot& SlotOf(AdKind kind) { return kind == AdKind::Interstitial ? _interstitial : _rewarded; }
    const Slot& SlotOf(AdKind kind) const { return kind == AdKind::Interstitial ? _interstitial : _rewarded; }

    void StartLoading(AdKind kind, double from);
    void ResolveLoad(AdKind kind);
    bool Fills();
    bool CanClose() const;
    void EndShow(bool completed, double at);
    void Queue(std::function<void()> raise) { _queue.push_back(std::move(raise)); }

    AdsSettings _settings;
    std::mt19937 _random;
    double _clock = 0.0;
    Slot _interstitial;
    Slot _rewarded;
    std::optional<Showing> _showing;
    bool _adsOnAppReturn = false;
    std::vector<std::weak_ptr<BannerView>> _banners;
    std::vector<std::function<void()>> _queue;
};

}  // namespace engine
