#pragma once

#include <cstdint>

// The boss a won boss fight records and a portal waits for; saved as its integer value.
enum class BossType : std::int32_t {
    First = 0,
    Second = 1,
    Third = 2,
    Four = 3,
    Fifth = 4,
};

// Whether the value is one of the bosses (a tampered or older record may hold any number).
constexpr bool IsKnownBoss(BossType boss) {
    const auto value = static_cast<std::int32_t>(boss);
    return value >= static_cast<std::int32_t>(BossType::First) && value <= static_cast<std::int32_t>(BossType::Fifth);
}
