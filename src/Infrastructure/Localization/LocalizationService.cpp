/*
 * Keeps the language in use in step with the progress record and broadcasts each change.
 */
#include "src/Infrastructure/Localization/LocalizationService.h"

#include <utility>

#include "src/core/EntryPoint.h"
#include "src/core/Progress.h"

LocalizationService::LocalizationService(std::shared_ptr<Progress> progress) : _progress(std::move(progress)) {
    const Language saved = _progress->settings.language;
    // A saved 7 fails the 0..2 check and becomes English here; the constructor leaves the 7 in the
    // record.
    _current = IsKnownLanguage(saved) ? saved : Language::English;
}

void LocalizationService::Change(Language language) {
    _current = language;
    _progress->settings.language = language;
    // Raised last, so listeners that read the service already find the new language.
    OnChangeLanguage.Raise(language);
}

LocalizationService* LocalizationService::Find() {
    EntryPoint* root = EntryPoint::Instance.Get();
    return root && root->HasLocalizationService() ? &root->LocalizationService() : nullptr;
}
