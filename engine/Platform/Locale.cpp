#include "engine/Platform/Locale.h"

#include <cctype>
#include <cstdlib>

namespace engine::Locale {

std::string LanguageOf(std::string_view name) {
    std::string language;
    for (char c : name) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return language;
}

std::string_view Env(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace engine::Locale
