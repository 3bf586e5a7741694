#include "scenes/RewardsSetup.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Core/SceneApi.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "scenes/Layers.h"
#include "scenes/Layout.h"
#include "scenes/SceneData.h"
#include "scenes/Translations.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/DailyRewards/DailyReward.h"
#include "src/DailyRewards/RewardItem.h"
#include "src/DailyRewards/TimerReward.h"
#include "src/DailyRewards/TimerRewardItem.h"
#include "src/Infrastructure/Localization/LocalizationText.h"
#include "src/core/DataExtentions.h"
#include "src/world/Trigger.h"

namespace RewardsSetup {

namespace {

using nlohmann::json;

// Object paths in the layouts.
constexpr const char* DailyPanel = "DailyRewardPanel";
constexpr const char* Days = "DailyRewardPanel/Window/Days";
constexpr const char* ClaimButton = "DailyRewardPanel/Window/ClaimButton";
constexpr const char* ChestPanel = "TimerRewardPanel";
constexpr const char* Rewards = "TimerRewardPanel/Window/Rewards";
constexpr const char* CloseButton = "TimerRewardPanel/Window/CloseButton";
constexpr const char* DayLabel = "Rewards/Day";

RewardType ParseRewardType(const std::string& file, const json& value) {
    static const std::map<std::string, RewardType> Names = {{"Force", RewardType::Force}, {"Cups", RewardType::Cups}};
    auto it = Names.find(value.get<std::string>());
    if (it == Names.end())
        throw std::runtime_error(file + ": unknown rewardType \"" + value.get<std::string>() + "\" (Force or Cups)");
    return it->second;
}

std::vector<RewardSprite> Sprites(const std::string& file, const json& data) {
    std::vector<RewardSprite> sprites;
    for (const json& entry : data.value("sprites", json::array()))
        sprites.push_back({ParseRewardType(file, entry.at("rewardType")), entry.value("sprite", std::string())});
    return sprites;
}

RewardData Day(const json& entry) {
    RewardData day;
    day.rewardCount = entry.value("rewardCount", day.rewardCount);
    day.levelFactor = entry.value("levelFactor", day.levelFactor);
    if (entry.contains("rewardType")) day.rewardType = ParseRewardType(DailyFile, entry["rewardType"]);
    return day;
}

TimerRewardData TimedReward(const json& entry) {
    TimerRewardData reward;
    reward.rewardCount = entry.value("rewardCount", reward.rewardCount);
    reward.timeInterval = entry.value("timeInterval", reward.timeInterval);
    if (entry.contains("rewardType")) reward.rewardType = ParseRewardType(TimedFile, entry["rewardType"]);
    return reward;
}

// Copies of a row template, `spacing` apart and centred on their container.
engine::GameObject& RowItem(const json& layout, engine::Transform& row, std::size_t index, std::size_t count,
                            float spacing) {
    engine::GameObject& item = Layout::Build(layout, &row);
    const float offset = (static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f) * spacing;
    item.GetComponent<engine::RectTransform>()->anchoredPosition.x = offset;
    item.name += std::to_string(index + 1);
    return item;
}

engine::GameObject& BuildTrigger(engine::GameObject& chest, const json& layout) {
    engine::GameObject& volume = engine::CreateGameObject("Trigger", &chest.transform());
    volume.layer = Layers::Trigger;
    auto& box = volume.AddComponent<engine::BoxCollider>();
    const json trigger = layout.value("trigger", json::object());
    if (trigger.contains("size")) box.SetSize(SceneData::Vec3(trigger["size"]));
    if (trigger.contains("center")) box.SetCenter(SceneData::Vec3(trigger["center"]));
    box.SetIsTrigger(true);
    volume.AddComponent<Trigger>();
    return volume;
}

void BuildSolid(engine::GameObject& chest, const json& layout) {
    engine::GameObject& solid = engine::CreateGameObject("Solid", &chest.transform());
    solid.layer = Layers::Ground;
    auto& box = solid.AddComponent<engine::BoxCollider>();
    const json shape = layout.value("solid", json::object());
    if (shape.contains("size")) box.SetSize(SceneData::Vec3(shape["size"]));
    if (shape.contains("center")) box.SetCenter(SceneData::Vec3(shape["center"]));
}

}  // namespace

DailyReward& BuildDailyReward(engine::Transform* parent) {
    const json& data = SceneData::LoadCached(DailyFile);
    const json& layout = SceneData::LoadCached(DailyPanelFile);

    engine::GameObject& canvas = Layout::Build(layout.at("panel"), parent);
    DailyReward& reward = canvas.AddComponent<DailyReward>();
    reward._rewardPanel = &FindByPath(canvas, DailyPanel);
    reward._claimButton = &FindComponent<engine::Button>(canvas, ClaimButton);
    reward._rewardTime = data.value("rewardTime", reward._rewardTime);
    reward._sprites = Sprites(DailyFile, data);

    const json& days = data.at("days");
    if (days.empty()) throw std::runtime_error(std::string(DailyFile) + ": \"days\" is empty");
    engine::Transform& row = FindByPath(canvas, Days).transform();
    const float spacing = layout.value("daySpacing", 210.0f);
    for (std::size_t i = 0; i < days.size(); ++i) {
        engine::GameObject& day = RowItem(layout.at("day"), row, i, days.size(), spacing);
        // The layout's label carries the bare pattern; each day shows its own number in it.
        FindComponent<LocalizationText>(day, "Label")._translations =
            Translations::Format(DayLabel, std::to_string(i + 1));
        RewardItem& item = day.AddComponent<RewardItem>();
        item._rewardData = Day(days[i]);
        item._rewardText = &FindComponent<engine::Text>(day, "Amount");
        item._rewardImage = &FindComponent<engine::Image>(day, "Icon");
        item._activeFrame = &FindComponent<engine::Image>(day, "Frame");
        reward._items.push_back(&item);
    }
    return reward;
}

engine::GameObject& BuildChest(const json& entry, engine::Transform* parent) {
    const json& data = SceneData::LoadCached(TimedFile);
    const json& layout = SceneData::LoadCached(ChestFile);

    engine::GameObject& chest = engine::CreateGameObject(entry.value("name", "RewardChest"), parent);
    Layout::Place(chest, entry);
    Layout::Build(layout.at("chest"), &chest.transform());
    BuildSolid(chest, layout);
    engine::GameObject& volume = BuildTrigger(chest, layout);

    engine::GameObject& canvas = Layout::Build(layout.at("panel"), &chest.transform());
    TimerReward& reward = chest.AddComponent<TimerReward>();
    reward._rewardPanel = &FindByPath(canvas, ChestPanel);
    reward._chestTrigger = volume.GetComponent<Trigger>();
    reward._closeButton = &FindComponent<engine::Button>(canvas, CloseButton);
    reward._sprites = Sprites(TimedFile, data);

    const json& rewards = data.at("rewards");
    engine::Transform& row = FindByPath(canvas, Rewards).transform();
    const float spacing = layout.value("rewardSpacing", 280.0f);
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        engine::GameObject& copy = RowItem(layout.at("reward"), row, i, rewards.size(), spacing);
        TimerRewardItem& item = copy.AddComponent<TimerRewardItem>();
        item._rewardData = TimedReward(rewards[i]);
        item._rewardText = &FindComponent<engine::Text>(copy, "Amount");
        item._rewardImage = &FindComponent<engine::Image>(copy, "Icon");
        item._timerText = &FindComponent<engine::Text>(copy, "TimeLeft/Text");
        // Nothing draws the time left before the first tick.
        item._timerText->text = DataExtentions::ToTime(static_cast<float>(item._rewardData.timeInterval));
        item._rewardButton = &FindComponent<engine::Button>(copy, "ClaimButton");
        item._timerReward = &reward;
    }
    return chest;
}

}  // namespace RewardsSetup

void RegisterRewardsLayoutBuilders() { Layout::Register("rewardChest", RewardsSetup::BuildChest); }
