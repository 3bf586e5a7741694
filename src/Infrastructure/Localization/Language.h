#pragma once

#include <cstdint>

// The languages the game's texts come in; saved as the integer value.
enum class Language : std::int32_t {
    English = 0,
    Russian = 1,
    Turkish = 2,
};
