/*
 * Cuts locale names at their separators and reads environment variables, with unset ones as empty
 * text.
 */
#include "engine/Platform/Locale.h"

#include <cctype>
#include <cstdlib>

namespace engine::Locale {

std::string LanguageOf(std::string_view name) {
    std::string language;
    for (char c : name) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // tolower is undefined for negative values other than EOF, hence the cast.
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return language;
}

std::string RegionOf(std::string_view name) {
    const std::size_t start = name.find_first_of("_-");
    // A separator after a dot or at sign is not a region's: in "ru.UTF-8" the first hyphen follows
    // the dot, so the result is empty.
    if (start == std::string_view::npos || name.substr(0, start).find_first_of(".@") != std::string_view::npos) return {};
    std::string region;
    for (char c : name.substr(start + 1)) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        region += c;
    }
    return region;
}

std::string_view Env(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace engine::Locale
