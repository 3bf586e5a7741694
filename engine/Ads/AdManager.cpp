/*
 * Runs each kind of advertisement through a cycle of loading, loaded, on screen and loading again.
 * Show and the closing calls change the state at once but only queue their events, while Advance
 * moves the clock, ends a show whose time is up, settles due loads and then raises the queue. So a
 * caller sees IsShowing change immediately and hears about it in a later callback. Nothing
 * progresses unless Advance is called, since all times are compared with its clock.
 */
#include "engine/Ads/AdManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Ads/AdException.h"

namespace engine {

namespace {

const char* KindName(AdKind kind) { return kind == AdKind::Interstitial ? "interstitial" : "rewarded"; }

// Relies on std::max returning its first argument when the comparison is false, so a NaN duration
// becomes 0 just as a negative one does.
AdsSettings Clamped(AdsSettings settings) {
    settings.loadDelaySeconds = std::max(0.0f, settings.loadDelaySeconds);
    settings.retryDelaySeconds = std::max(0.0f, settings.retryDelaySeconds);
    settings.showSeconds = std::max(0.0f, settings.showSeconds);
    settings.interstitialClosableAfterSeconds = std::max(0.0f, settings.interstitialClosableAfterSeconds);
    settings.fillRate = std::clamp(settings.fillRate, 0.0f, 1.0f);
    return settings;
}

}  // namespace

// The generator reads its seed from the _settings member, so _settings must stay declared before
// _random in the class.
AdManager::AdManager(AdsSettings settings) : _settings(Clamped(std::move(settings))), _random(_settings.seed) {
    StartLoading(AdKind::Interstitial, 0.0);
    StartLoading(AdKind::Rewarded, 0.0);
}

void AdManager::ThrowUnknown(AdKind kind) {
    throw AdException(AdError{AdErrorCode::InvalidArgument,
                              "unknown advertisement kind " + std::to_string(static_cast<int>(kind))});
}

AdEvents& AdManager::Events(AdKind kind) {
    if (!IsKnown(kind)) ThrowUnknown(kind);
    return kind == AdKind::Interstitial ? interstitial : rewarded;
}

void AdManager::Show(AdKind kind) {
    AdEvents& events = Events(kind);
    // Checked before the slot, so a second Show during an advertisement reports AlreadyShowing
    // even when its own kind is not loaded.
    if (_showing) {
        AdError error{AdErrorCode::AlreadyShowing, "another advertisement is on screen"};
        // Capturing the events by reference works because they are members of the manager that
        // owns the queue, and the manager cannot be copied.
        Queue([&events, error] { events.OnFailedToShow.Raise(error); });
        return;
    }
    Slot& slot = SlotOf(kind);
    if (!slot.loaded) {
        AdError error{AdErrorCode::NotReady, std::string("no ") + KindName(kind) + " advertisement is loaded yet"};
        Queue([&events, error] { events.OnFailedToShow.Raise(error); });
        return;
    }
    // The slot is now neither loaded nor loading; its next load starts only when EndShow runs.
    slot.loaded = false;
    _showing = Showing{kind, _clock, _clock + _settings.showSeconds};
    Queue([&events] { events.OnShown.Raise(); });
}

bool AdManager::IsLoaded(AdKind kind) const { return IsKnown(kind) && SlotOf(kind).loaded; }

std::shared_ptr<BannerView> AdManager::GetBannerView(BannerSize size) {
    // Only weak pointers are kept, so dropped banners leave dead entries that are cleared out
    // here.
    std::erase_if(_banners, [](const std::weak_ptr<BannerView>& banner) { return banner.expired(); });
    auto banner = std::make_shared<BannerView>(size);
    _banners.push_back(banner);
    return banner;
}

std::vector<std::shared_ptr<const BannerView>> AdManager::BannerViews() const {
    std::vector<std::shared_ptr<const BannerView>> views;
    for (const std::weak_ptr<BannerView>& banner : _banners)
        if (auto view = banner.lock()) views.push_back(std::move(view));
    return views;
}

void AdManager::OnAppReturn() {
    // Testing the conditions first means a return to the app without a loaded interstitial passes
    // silently, with no failed-to-show event.
    if (_adsOnAppReturn && !_showing && _interstitial.loaded) Show(AdKind::Interstitial);
}

std::optional<AdOverlayState> AdManager::Overlay() const {
    if (!_showing) return std::nullopt;
    AdOverlayState state;
    state.kind = _showing->kind;
    state.secondsLeft = static_cast<float>(std::max(0.0, _showing->endsAt - _clock));
    state.secondsTotal = _settings.showSeconds;
    state.canClose = CanClose();
    return state;
}

// An interstitial shown at clock 10 with a 2 second setting can be closed from clock 12 on.
bool AdManager::CanClose() const {
    if (!_showing) return false;
    // As real ones: an interstitial offers its close control after a short while.
    if (_showing->kind == AdKind::Interstitial)
        return _clock - _showing->shownAt >= _settings.interstitialClosableAfterSeconds;
    return _settings.rewardedClosableEarly;
}

bool AdManager::Close() {
    if (!CanClose()) return false;
    EndShow(false, _clock);
    return true;
}

void AdManager::ForceComplete() {
    if (_showing) EndShow(true, _clock);
}

void AdManager::ForceClose() {
    if (_showing) EndShow(false, _clock);
}

// Takes the end of a show at endsAt, not at the current clock, so a long frame does not delay the
// next load. With a 5 second show opened at 10 and a 1 second load delay, a jump to 17 ends it at
// 15 and settles the load due at 16 in the same call, queueing OnClosed before OnLoaded.
void AdManager::Advance(float realSeconds) {
    _clock += std::max(0.0f, realSeconds);
    // The advertisement on screen first: its end starts the next load of its kind.
    if (_showing && _clock >= _showing->endsAt) EndShow(true, _showing->endsAt);
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
        const Slot& slot = SlotOf(kind);
        if (slot.loading && _clock >= slot.readyAt) ResolveLoad(kind);
    }
    // Raise what has happened; callbacks may queue more, which waits for the next call.
    std::vector<std::function<void()>> raising;
    // Swapping leaves the member queue empty, so a callback that calls Show appends there without
    // disturbing the loop below.
    raising.swap(_queue);
    for (const auto& raise : raising) raise();
}

void AdManager::StartLoading(AdKind kind, double from) {
    Slot& slot = SlotOf(kind);
    slot.loaded = false;
    slot.loading = true;
    slot.readyAt = from + _settings.loadDelaySeconds;
}

void AdManager::ResolveLoad(AdKind kind) {
    Slot& slot = SlotOf(kind);
    AdEvents& events = Events(kind);
    if (Fills()) {
        slot.loading = false;
        slot.loaded = true;
        Queue([&events] { events.OnLoaded.Raise(); });
        return;
    }
    // The slot stays in loading, and the retry counts from the due time: a load due at 1 with a 5
    // second retry is tried again at 6. Each Advance makes at most one try per kind, however far
    // the clock jumped.
    slot.readyAt += _settings.retryDelaySeconds;
    AdError error{AdErrorCode::NoFill, std::string("no ") + KindName(kind) + " advertisement to fill the request"};
    Queue([&events, error] { events.OnFailedToLoad.Raise(error); });
}

bool AdManager::Fills() {
    switch (_settings.fill) {
        case AdFill::Always: return true;
        case AdFill::Never: return false;
        case AdFill::Rate: break;
    }
    // 24 random bits make a fraction in [0, 1) that is the same on every standard library.
    const float roll = static_cast<float>(_random() >> 8) / 16777216.0f;
    return roll < _settings.fillRate;
}

// Needs an advertisement on screen, which each caller checks first. The kind is copied out before
// the reset destroys it, and the reward is queued ahead of the close.
void AdManager::EndShow(bool completed, double at) {
    const AdKind kind = _showing->kind;
    _showing.reset();
    AdEvents& events = Events(kind);
    if (completed && kind == AdKind::Rewarded) Queue([&events] { events.OnCompleted.Raise(); });
    Queue([&events] { events.OnClosed.Raise(); });
    StartLoading(kind, at);
}

}  // namespace engine
