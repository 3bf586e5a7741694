#include "scenes/AdsSetup.h"

#include "engine/Ads/AdOverlay.h"
#include "engine/Core/SceneApi.h"
#include "engine/UI/Canvas.h"
#include "src/Infrastructure/AdController.h"

namespace AdsSetup {

AdController& Build(engine::Transform* parent) {
    engine::GameObject& object = engine::CreateGameObject("AdController", parent);
    AdController& controller = object.AddComponent<AdController>();
    controller.adObject = &object;

    // Above every other canvas: an advertisement covers the whole game while it shows.
    engine::GameObject& overlay = engine::CreateGameObject("AdOverlay", &object.transform());
    overlay.AddComponent<engine::Canvas>().sortingOrder = 1000;
    overlay.AddComponent<engine::AdOverlay>();
    return controller;
}

}  // namespace AdsSetup
