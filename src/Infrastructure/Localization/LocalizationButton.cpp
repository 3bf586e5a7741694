/*
 * Turns a click on the bound button into a language change on the service that the entry point
 * holds.
 */
#include "src/Infrastructure/Localization/LocalizationButton.h"

#include "src/core/EntryPoint.h"
#include "src/Infrastructure/Localization/LocalizationService.h"

void LocalizationButton::Start() { _languageButton->onClick.Subscribe(this, &LocalizationButton::ChangeLanguage); }

void LocalizationButton::ChangeLanguage() { EntryPoint::Instance->LocalizationService().Change(_language); }
