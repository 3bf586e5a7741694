#pragma once

#include <string>

#include "src/Infrastructure/Localization/Language.h"

// One entry of a translated label's list: a text and the language it is in.
struct Translation {
    Language language = Language::English;  // the language of the text
    std::string translation;                // the text shown in that language (UTF-8)
};
