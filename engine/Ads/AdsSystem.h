#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Ads/AdManager.h"
#include "engine/Ads/AdManagerBuilder.h"
#include "engine/Ads/AdOverlayState.h"
#include "engine/Ads/AdsSettings.h"
#include "engine/Core/EngineSystem.h"

namespace engine {

// Where the advertisements' real-time clock comes from.
enum class AdClock {
    Frames,  // every frame's real (unscaled) time, at the start of the frame
    Manual,  // only Advance calls, for tests
};

// Runs the stand-in ad mediation inside the frame loop: advances every manager built through
// it on real time during the input step, so load, show and reward callbacks run on the game
// thread before the frame's updates. While an advertisement is on screen it takes all input:
// input and UI systems ask IsShowing (or TakesInput) and ignore the player meanwhile.
//
// Drawing is left to whoever owns the UI: each frame, draw Overlay() (if any) over everything
// as a dark full-screen panel with the kind, the seconds left and, when canClose, a close
// control in closeControl; send presses there to PressAt. Visible banners come from each
// manager's BannerViews().
class AdsSystem : public EngineSystem {
public:
    explicit AdsSystem(AdsSettings settings = {}, AdClock clock = AdClock::Frames);

    // The settings its builders start from.
    const AdsSettings& Settings() const { return _settings; }
    // The mediation entry point behind AdMediation::CreateManagerBuilder.
    AdManagerBuilder CreateManagerBuilder() { return AdManagerBuilder(_settings, this); }
    // Advances this manager from now on, for as long as someone else holds it.
    void Drive(const std::shared_ptr<AdManager>& manager);
    // The managers still held, in the order they were built.
    std::vector<std::shared_ptr<AdManager>> Managers() const;

    // Whether an advertisement is on screen.
    bool IsShowing() const;
    // The overlay on screen, or none.
    std::optional<AdOverlayState> Overlay() const;
    // The close control was pressed; returns whether an advertisement closed.
    bool Close();
    // A press at a screen fraction (0..1, origin bottom left): closes the advertisement when it
    // hits the offered close control. Returns whether it did.
    bool PressAt(glm::vec2 screenFraction);
    // The player came back to the app: every manager with the switch on shows an interstitial.
    void NotifyAppReturn();

    // Test hooks on the advertisement on screen (see AdManager).
    void ForceComplete();
    void ForceClose();

    // Moves every manager on by real seconds and raises their queued events.
    void Advance(float realSeconds);

    // With the Frames clock, advances by the frame's unscaled time.
    void OnInput(Engine& engine) override;

    // Whether the engine has an AdsSystem with an advertisement on screen.
    static bool TakesInput(const Engine& engine);

private:
    AdManager* ShowingManager() const;

    AdsSettings _settings;
    AdClock _clock;
    std::vector<std::weak_ptr<AdManager>> _managers;
};

}  // namespace engine
