#pragma once

#include <nlohmann/json.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"

class DailyReward;
class TimerReward;

// Registers the layout kind "rewardChest": the reward chest with its trigger volume, its clock
// and the panel of timed rewards.
void RegisterRewardsLayoutBuilders();

// Builds the daily and timed rewards from data/.
namespace RewardsSetup {

inline constexpr const char* DailyFile = "rewards/Daily.json";
inline constexpr const char* TimedFile = "rewards/Timed.json";
inline constexpr const char* DailyPanelFile = "ui/DailyReward.json";
inline constexpr const char* ChestFile = "ui/TimerReward.json";

// Builds the daily-reward panel (hidden) and its DailyReward under `parent`: one day item per
// day of rewards/Daily.json, the icons and the wait. Throws std::runtime_error naming the file
// when the data does not fit.
DailyReward& BuildDailyReward(engine::Transform* parent);

// Builds one "rewardChest" entry under `parent`. Fields, all optional: "name" ("RewardChest"),
// "position", "eulerAngles" (the chest's front is its +z side). The model, the trigger volume
// and the panel come from ui/TimerReward.json, the rewards from rewards/Timed.json. The
// TimerReward sits on the returned object.
engine::GameObject& BuildChest(const nlohmann::json& entry, engine::Transform* parent);

}  // namespace RewardsSetup
