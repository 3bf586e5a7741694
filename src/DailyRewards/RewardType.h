#pragma once

#include <cstdint>

// What a reward pays.
enum class RewardType : std::int32_t {
    Force = 0,
    Cups = 1,
};
