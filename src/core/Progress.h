/*
 * Groups three smaller records into one saved value and lists them by key for the JSON code.
 */
#pragma once

#include <tuple>

#include "engine/Serialization/Json.h"
#include "src/core/RewardProgress.h"
#include "src/core/SessionProgress.h"
#include "src/core/Settings.h"

// The second saved record, "Progress": respawn pose, reward clock and settings.
struct Progress {
    SessionProgress sessionProgress;
    RewardProgress rewardProgress;
    Settings settings;

    static constexpr auto Fields() {
        // Stored text is matched by these keys, so renaming one would cut older records off.
        return std::tuple{engine::MakeField("sessionProgress", &Progress::sessionProgress),
                          engine::MakeField("rewardProgress", &Progress::rewardProgress),
                          engine::MakeField("settings", &Progress::settings)};
    }
};
