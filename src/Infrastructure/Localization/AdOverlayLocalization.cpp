#include "src/Infrastructure/Localization/AdOverlayLocalization.h"

#include <string>

#include "src/core/EntryPoint.h"
#include "src/Infrastructure/Localization/LocalizationService.h"

namespace {

void SetFrom(const std::vector<Translation>& entries, Language language, std::string& text) {
    for (const Translation& entry : entries)
        if (entry.language == language) {
            text = entry.translation;
            return;
        }
}

}  // namespace

void AdOverlayLocalization::Start() {
    if (!EntryPoint::Instance || !EntryPoint::Instance->HasLocalizationService()) return;
    LocalizationService& service = EntryPoint::Instance->LocalizationService();
    Translate(service._current);
    service.AddOnChangeLanguage(engine::Callback<Language>::Bind(this, &AdOverlayLocalization::Translate));
    _subscribed = true;
}

void AdOverlayLocalization::OnDestroy() {
    if (!_subscribed || !EntryPoint::Instance || !EntryPoint::Instance->HasLocalizationService()) return;
    EntryPoint::Instance->LocalizationService().RemoveOnChangeLanguage(
        engine::Callback<Language>::Bind(this, &AdOverlayLocalization::Translate));
}

void AdOverlayLocalization::Translate(Language language) {
    engine::AdOverlay* overlay = _overlay.Get();
    if (!overlay) return;
    SetFrom(_interstitialTitle, language, overlay->interstitialTitle);
    SetFrom(_rewardedTitle, language, overlay->rewardedTitle);
    SetFrom(_interstitialCountdown, language, overlay->interstitialCountdown);
    SetFrom(_rewardedCountdown, language, overlay->rewardedCountdown);
}
