#pragma once

#include <cstdint>

// The languages the game's texts come in; saved as the integer value.
enum class Language : std::int32_t {
    English = 0,
    Russian = 1,
    Turkish = 2,
};

// Number of languages; a stored value outside 0..LanguageCount-1 names none of them.
inline constexpr int LanguageCount = 3;

// Whether the value is one of the enumeration's languages (a tampered or older record may hold any number).
constexpr bool IsKnownLanguage(Language language) {
    const auto value = static_cast<std::int32_t>(language);
    return value >= 0 && value < LanguageCount;
}
