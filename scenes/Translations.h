#pragma once

#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/UI/Text.h"
#include "src/Infrastructure/Localization/Language.h"
#include "src/Infrastructure/Localization/Translation.h"

// The translation tables in data/i18n/: every fixed text the player reads, in every language.
//
// How to give a label its translations:
//   1. Put the texts in the table of your scene or panel, data/i18n/<Table>.json (create it if
//      your panel has none yet). Each key is one text; each language has its code:
//          { "ContinueButton": { "en": "Continue", "ru": "Продолжить", "tr": "Devam et" },
//            "PauseTitle":     { "en": "Paused",   "ru": "Пауза",      "tr": "Duraklatıldı" } }
//      Codes: "en" English, "ru" Russian, "tr" Turkish. Every key needs all three (a test walks
//      every label and fails on a missing one); texts are UTF-8, use real letters (ı İ ş ğ ...).
//   2. In the layout entry of the label (kind "text") add  "translation": "<Table>/<Key>",
//      e.g. "translation": "Hud/PauseTitle". Keep "text" too: it is what the label shows before
//      its first frame. The builder adds the LocalizationText that follows the language.
//   3. A label a builder fills from a fixed text: attach the same way from C++ with
//      Translations::Attach(object, text, "Table/Key"); a fixed text around a number set once
//      uses "{0}" in the table and Translations::Format (see the fight zone's "HP {0}").
//   4. Make sure the longest of the three fits the box (Russian and Turkish run longer than
//      English; "bestFit": true shrinks a label that would overflow).
// A button entry (kind "button") with "language": "en" | "ru" | "tr" switches the game's language.
namespace Translations {

// The code of a language in the tables ("en", "ru", "tr").
const char* Code(Language language);
// The language of a code; throws std::runtime_error naming the code when it is none.
Language FromCode(const std::string& code);

// The entries of "<Table>/<Key>", in language order. Throws std::runtime_error naming the
// table file and the key when either is missing or a language code is unknown.
std::vector<Translation> Get(const std::string& reference);

// Whether "<Table>/<Key>" names a text (an unknown table counts as none).
bool Has(const std::string& reference);

// The entries of "<Table>/<Key>" with "{0}" in each text replaced by `value`, for a fixed text
// around a number that code fills in once ("HP {0}").
std::vector<Translation> Format(const std::string& reference, const std::string& value);

// Adds a LocalizationText to `object` that fills `text` with the entries of `reference`.
void Attach(engine::GameObject& object, engine::Text& text, const std::string& reference);
// The same with a list made by code (Format).
void Attach(engine::GameObject& object, engine::Text& text, std::vector<Translation> translations);

// The names of every table in data/i18n/ (file names without ".json"), sorted.
std::vector<std::string> Tables();

}  // namespace Translations
