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
