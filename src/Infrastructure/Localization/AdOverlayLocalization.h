#pragma once

#include <vector>

#include "engine/Ads/AdOverlay.h"
#include "engine/Core/Component.h"
#include "src/Infrastructure/Localization/Translation.h"

// Gives the advertisement overlay its texts in the language in use, like a translated label.
class AdOverlayLocalization : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::AdOverlay> _overlay;
    std::vector<Translation> _interstitialTitle;
    std::vector<Translation> _rewardedTitle;
    std::vector<Translation> _interstitialCountdown;  // "{0}" becomes the seconds left
    std::vector<Translation> _rewardedCountdown;

    void Start() override;
    void OnDestroy() override;

    // Sets each overlay text to its entry of the language; a text without one stays.
    void Translate(Language language);

private:
    bool _subscribed = false;
};
