#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/Serialization/Json.h"

// The daily-reward clock.
struct RewardProgress {
    std::string lastReward;          // time of the last daily claim as text; empty when none
    std::int32_t rewardCounter = 0;  // daily claims so far

    static constexpr auto Fields() {
        return std::tuple{engine::MakeField("lastReward", &RewardProgress::lastReward),
                          engine::MakeField("rewardCounter", &RewardProgress::rewardCounter)};
    }
};
