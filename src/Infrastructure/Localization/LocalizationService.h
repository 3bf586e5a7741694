#pragma once

#include <memory>
#include <utility>

#include "engine/Core/Event.h"
#include "src/Infrastructure/Localization/Language.h"

struct Progress;

// Holds the language in use and tells the translated labels when it changes. One per run,
// made by the service root right after "Progress" is loaded.
class LocalizationService {
public:
    // Starts in the saved language of `progress`; a stored number that names no language reads as English.
    explicit LocalizationService(std::shared_ptr<Progress> progress);

    // The language in use.
    Language _current = Language::English;

    // Sets the language in use and the saved settings' language (in memory only), then tells the
    // listeners; selecting the language already in use tells them again.
    void Change(Language language);
    Language Current() const { return _current; }

    // The run's service, or nullptr where no service root has set one up (tools, fixtures).
    static LocalizationService* Find();

    // Subscribe to and unsubscribe from the change of language.
    void AddOnChangeLanguage(engine::Callback<Language> listener) { OnChangeLanguage.Subscribe(std::move(listener)); }
    void RemoveOnChangeLanguage(const engine::Callback<Language>& listener) {
        OnChangeLanguage.Unsubscribe(listener);
    }

private:
    std::shared_ptr<Progress> _progress;  // the run's record, the same object as EntryPoint::Progress
    engine::Event<Language> OnChangeLanguage;
};
