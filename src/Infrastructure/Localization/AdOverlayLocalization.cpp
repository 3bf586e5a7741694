/*
 * Copies translated strings into the advertisement overlay, once at Start and again whenever the
 * localization service announces a change. Start subscribes only when a service exists, and
 * OnDestroy removes that same binding so the service does not keep calling a destroyed component.
 */
#include "src/Infrastructure/Localization/AdOverlayLocalization.h"

#include <string>

#include "src/Infrastructure/Localization/LocalizationService.h"

namespace {

void SetFrom(const std::vector<Translation>& entries, Language language, std::string& text) {
    for (const Translation& entry : entries)
        if (entry.language == language) {
            // The first entry of a language wins; without a match the loop runs out and the text
            // keeps its old value.
            text = entry.translation;
            return;
        }
}

}  // namespace

void AdOverlayLocalization::Start() {
    // Templates built outside a run (tools, fixtures) keep the texts they were built with.
    LocalizationService* service = LocalizationService::Find();
    if (!service) return;
    // Needed besides the subscription, because the service raises its event only in Change and not
    // on subscribing.
    Translate(service->_current);
    service->AddOnChangeLanguage(engine::Callback<Language>::Bind(this, &AdOverlayLocalization::Translate));
    _subscribed = true;
}

void AdOverlayLocalization::OnDestroy() {
    // The service outlives every scene; a label that never started never subscribed.
    if (LocalizationService* service = LocalizationService::Find(); service && _subscribed)
        service->RemoveOnChangeLanguage(engine::Callback<Language>::Bind(this, &AdOverlayLocalization::Translate));
}

void AdOverlayLocalization::Translate(Language language) {
    engine::AdOverlay* overlay = _overlay.Get();
    if (!overlay) return;
    SetFrom(_interstitialTitle, language, overlay->interstitialTitle);
    SetFrom(_rewardedTitle, language, overlay->rewardedTitle);
    SetFrom(_interstitialCountdown, language, overlay->interstitialCountdown);
    SetFrom(_rewardedCountdown, language, overlay->rewardedCountdown);
}
