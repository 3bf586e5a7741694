/*
 * Builds the advertisement controller's object with its overlay canvas and pause component, and
 * later ties that pause to the advertisement events. Build only creates and wires objects, while
 * Start constructs the controller and subscribes. Start therefore needs a controller that came
 * from Build, since it looks for the pause component on the controller's own object.
 */
#include "scenes/AdsSetup.h"

#include "engine/Ads/AdOverlay.h"
#include "engine/Ads/AdsSystem.h"
#include "engine/Core/Engine.h"
#include "engine/Core/SceneApi.h"
#include "engine/UI/Canvas.h"
#include "scenes/Translations.h"
#include "src/Infrastructure/AdController.h"
#include "src/Infrastructure/ApplicationPause.h"
#include "src/Infrastructure/Localization/AdOverlayLocalization.h"

namespace AdsSetup {

AdController& Build(engine::Transform* parent) {
    engine::GameObject& object = engine::CreateGameObject("AdController", parent);
    AdController& controller = object.AddComponent<AdController>();
    controller.adObject = &object;

    // Above every other canvas: an advertisement covers the whole game while it shows.
    engine::GameObject& overlay = engine::CreateGameObject("AdOverlay", &object.transform());
    overlay.AddComponent<engine::Canvas>().sortingOrder = 1000;
    auto& drawn = overlay.AddComponent<engine::AdOverlay>();
    auto& texts = overlay.AddComponent<AdOverlayLocalization>();
    texts._overlay = &drawn;
    texts._interstitialTitle = Translations::Get("Ads/InterstitialTitle");
    texts._rewardedTitle = Translations::Get("Ads/RewardedTitle");
    texts._interstitialCountdown = Translations::Get("Ads/InterstitialCountdown");
    texts._rewardedCountdown = Translations::Get("Ads/RewardedCountdown");

    object.AddComponent<ADS::ApplicationPause>().Construct();
    return controller;
}

void Start(AdController& controller) {
    controller.Construct();
    auto* pause = controller.gameObject().GetComponent<ADS::ApplicationPause>();
    auto* ads = engine::Engine::Current().GetSystem<engine::AdsSystem>();
    // The controller is constructed by this point; without a pause component, an ads system or a
    // manager it simply runs with no pause bound.
    if (!pause || !ads || ads->Managers().empty()) return;
    // The manager Construct has just built is the newest.
    const std::shared_ptr<engine::AdManager> manager = ads->Managers().back();
    // Both kinds of advertisement get the same pair of handlers on the one pause component, so
    // either kind stops and resumes the game.
    for (engine::AdEvents* events : {&manager->interstitial, &manager->rewarded}) {
        events->OnShown.Subscribe(pause, &ADS::ApplicationPause::PauseGame);
        events->OnClosed.Subscribe(pause, &ADS::ApplicationPause::ResumeGame);
    }
}

}  // namespace AdsSetup
