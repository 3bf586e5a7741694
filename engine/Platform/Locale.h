#pragma once

#include <string>
#include <string_view>

// Reading locale names from the environment; shared by the culture and the system language.
namespace engine::Locale {

// The language part of a culture or locale name, lower case: "ru_RU.UTF-8" -> "ru", "en-US" -> "en".
std::string LanguageOf(std::string_view name);

// The region part, as written: "ru_RU.UTF-8" -> "RU", "pt-BR" -> "BR", "tr" -> "".
std::string RegionOf(std::string_view name);

// The value of an environment variable, empty when unset.
std::string_view Env(const char* variable);

}  // namespace engine::Locale
