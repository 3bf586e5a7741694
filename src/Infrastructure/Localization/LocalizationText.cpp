/*
 * Fills one label from its own list of translations, at Start and on each language change the
 * service raises. A language without an entry produces a warning that names the label by its scene
 * path, limited by a bit mask to one warning per language.
 */
#include "src/Infrastructure/Localization/LocalizationText.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Log/Log.h"
#include "src/Infrastructure/Localization/LocalizationService.h"

namespace {

const char* LanguageName(Language language) {
    switch (language) {
    case Language::English: return "English";
    case Language::Russian: return "Russian";
    case Language::Turkish: return "Turkish";
    }
    return "an unknown language";
}

// Walks up the parents and puts each name in front: a label Title under Panel under Canvas gives
// "Canvas/Panel/Title".
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name;
    for (engine::Transform* t = object.transform().Parent(); t; t = t->Parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

}  // namespace

void LocalizationText::Start() {
    // Templates built outside a run (tools, fixtures) keep the texts they were built with.
    LocalizationService* service = LocalizationService::Find();
    if (!service) return;
    Translate(service->_current);
    service->AddOnChangeLanguage(engine::Callback<Language>::Bind(this, &LocalizationText::Translate));
    _subscribed = true;
}

void LocalizationText::OnDestroy() {
    // The service outlives every scene; a label that never started never subscribed.
    if (LocalizationService* service = LocalizationService::Find(); service && _subscribed)
        service->RemoveOnChangeLanguage(engine::Callback<Language>::Bind(this, &LocalizationText::Translate));
}

void LocalizationText::Translate(Language language) {
    for (const Translation& entry : _translations) {
        if (entry.language != language) continue;
        // An entry that matches ends the search even when the label itself is gone, so that case
        // logs nothing.
        if (engine::Text* text = _text.Get()) text->text = entry.translation;
        return;
    }
    // English, Russian and Turkish take the bits 1, 2 and 4; all unknown values share 8, which
    // also keeps a negative or huge number out of the shift.
    const unsigned bit = IsKnownLanguage(language) ? 1u << static_cast<int>(language) : 1u << LanguageCount;
    if (_reportedMissing & bit) return;
    _reportedMissing |= bit;
    engine::Log::Warning(std::string("No ") + LanguageName(language) + " text for the label " + PathOf(gameObject()));
}
