/*
 * Turns the reward data and panel layouts under data/ into two object trees: the daily panel with
 * its DailyReward, and a chest with its TimerReward, trigger volume and solid box. Field tables
 * read each JSON file into a definition struct through SceneData::ReadCached. BuildDailyReward and
 * BuildChest then build the layout, look up its objects by path to fill the controllers' fields,
 * and repeat a row template once per reward through RowItem. The amounts and the layouts live in
 * separate files that meet only in these two functions.
 */
#include "scenes/RewardsSetup.h"

#include <functional>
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
#include "scenes/FieldTable.h"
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
constexpr const char* DailyPanelPath = "DailyRewardPanel";
constexpr const char* Days = "DailyRewardPanel/Window/Days";
constexpr const char* ClaimButton = "DailyRewardPanel/Window/ClaimButton";
// From here to CloseButton the paths belong to ui/TimerReward.json; those above belong to
// ui/DailyReward.json. Renaming an object there means changing its path here.
constexpr const char* ChestPanel = "TimerRewardPanel";
constexpr const char* Rewards = "TimerRewardPanel/Window/Rewards";
constexpr const char* CloseButton = "TimerRewardPanel/Window/CloseButton";
// Not an object path but the key of the translated day pattern, which Translations::Format fills
// with the day's number.
constexpr const char* DayLabel = "Rewards/Day";

// Days, timed rewards and sprites share these names, so a type added here becomes readable in both
// reward files.
const Data::EnumNames<RewardType> RewardTypes = {{"Force", RewardType::Force}, {"Cups", RewardType::Cups}};

// A list of entries, each read by `table`.
template <class T>
std::function<std::vector<T>(const json&)> ListOf(FieldTable<T> table) {
    // The table moves into the returned function, which therefore outlives the argument. An empty
    // list passes and gives an empty vector; an entry that cannot be read fails the whole list.
    return [table = std::move(table)](const json& value) {
        if (!value.is_array()) throw std::invalid_argument("expected a list, found " + Data::KindOf(value));
        std::vector<T> list;
        for (const json& entry : value) list.push_back(table.Read(entry));
        return list;
    };
}

FieldTable<RewardSprite> SpriteFields() {
    return FieldTable<RewardSprite>()
        .Required("rewardType", &RewardSprite::rewardType, Data::Enum(RewardTypes))
        .Required("sprite", &RewardSprite::sprite);
}

// rewards/Daily.json.
struct DailyDef {
    // Used when the file leaves "rewardTime" out: 24 hours of 3600 s.
    float rewardTime = 86400.0f;  // (s)
    std::vector<RewardSprite> sprites;
    std::vector<RewardData> days;
};

// The tables are static, so they are built on the first call only. "days" must be present but may
// still be empty here; BuildDailyReward rejects that case.
const DailyDef& Daily() {
    static const auto dayFields = FieldTable<RewardData>()
                                      .Required("rewardCount", &RewardData::rewardCount)
                                      .Field("levelFactor", &RewardData::levelFactor)
                                      .Required("rewardType", &RewardData::rewardType, Data::Enum(RewardTypes));
    static const auto fields = FieldTable<DailyDef>()
                                   .Field("rewardTime", &DailyDef::rewardTime)
                                   .Field("sprites", &DailyDef::sprites, ListOf(SpriteFields()))
                                   .Required("days", &DailyDef::days, ListOf(dayFields));
    return SceneData::ReadCached(DailyFile, fields);
}

// rewards/Timed.json.
struct TimedDef {
    std::vector<RewardSprite> sprites;
    std::vector<TimerRewardData> rewards;
};

const TimedDef& Timed() {
    static const auto rewardFields =
        FieldTable<TimerRewardData>()
            .Required("rewardCount", &TimerRewardData::rewardCount)
            .Required("timeInterval", &TimerRewardData::timeInterval)
            .Required("rewardType", &TimerRewardData::rewardType, Data::Enum(RewardTypes));
    static const auto fields = FieldTable<TimedDef>()
                                   .Field("sprites", &TimedDef::sprites, ListOf(SpriteFields()))
                                   .Required("rewards", &TimedDef::rewards, ListOf(rewardFields));
    return SceneData::ReadCached(TimedFile, fields);
}

// ui/DailyReward.json.
struct DailyPanelDef {
    // Both templates stay raw JSON because Layout::Build takes them in that form, `day` once for
    // each day.
    json panel;               // the canvas with the hidden panel
    json day;                 // one day of the row
    float daySpacing = 210.0f;  // (reference pixels)
};

const DailyPanelDef& DailyPanel() {
    static const auto fields = FieldTable<DailyPanelDef>()
                                   .Required("panel", &DailyPanelDef::panel)
                                   .Required("day", &DailyPanelDef::day)
                                   .Field("daySpacing", &DailyPanelDef::daySpacing);
    return SceneData::ReadCached(DailyPanelFile, fields);
}

// A box collider's shape (m, chest space).
struct BoxDef {
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};
};

// ui/TimerReward.json.
struct ChestFileDef {
    json panel;                    // the canvas with the hidden panel
    json reward;                   // one reward of the row
    json chest;                    // the model
    float rewardSpacing = 280.0f;  // (reference pixels)
    // The default trigger reaches 1.5 m from the chest's centre on x and z, while the solid below
    // ends at 0.7 m and 0.45 m. That leaves a margin of 0.8 m at the sides and 1.05 m at front and
    // back, so the player enters the trigger before the solid stops him. Both boxes start at
    // height 0, as each centre's y is half the box's height.
    BoxDef trigger{{3.0f, 2.0f, 3.0f}, {0.0f, 1.0f, 0.0f}};
    BoxDef solid{{1.4f, 1.0f, 0.9f}, {0.0f, 0.5f, 0.0f}};
};

const ChestFileDef& ChestTemplates() {
    static const auto boxFields = FieldTable<BoxDef>().Field("size", &BoxDef::size).Field("center", &BoxDef::center);
    static const auto fields = FieldTable<ChestFileDef>()
                                   .Required("panel", &ChestFileDef::panel)
                                   .Required("reward", &ChestFileDef::reward)
                                   .Required("chest", &ChestFileDef::chest)
                                   .Field("rewardSpacing", &ChestFileDef::rewardSpacing)
                                   .Nested("trigger", &ChestFileDef::trigger, boxFields)
                                   .Nested("solid", &ChestFileDef::solid, boxFields);
    return SceneData::ReadCached(ChestFile, fields);
}

// One "rewardChest" entry.
struct ChestDef {
    std::string name = "RewardChest";
    Layout::Placement placement;
};

// The placement fields are included rather than nested, so they stand beside "name" in the entry
// itself.
const FieldTable<ChestDef>& ChestFields() {
    static const auto table = Layout::Fields<ChestDef>()
                                  .Field("name", &ChestDef::name)
                                  .Include(Layout::PlacementFields(), &ChestDef::placement);
    return table;
}

// Copies of a row template, `spacing` apart and centred on their container.
engine::GameObject& RowItem(const json& layout, engine::Transform& row, std::size_t index, std::size_t count,
                            float spacing) {
    // The template's root must carry a RectTransform, since the offset is written to it.
    engine::GameObject& item = Layout::Build(layout, &row);
    // Measures from the row's middle index. Four items 280 apart land at -420, -140, 140 and 420;
    // with seven items 210 apart the first is at -630 and the fourth at 0. `count` is at least 1,
    // as the callers loop over existing entries. Dividing as float keeps the half step of even
    // counts.
    const float offset = (static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f) * spacing;
    item.GetComponent<engine::RectTransform>()->anchoredPosition.x = offset;
    // Numbers the copies from 1, so siblings made from one template have different names.
    item.name += std::to_string(index + 1);
    return item;
}

engine::BoxCollider& Box(engine::GameObject& object, const BoxDef& def) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(def.size);
    box.SetCenter(def.center);
    return box;
}

// The trigger and the solid are separate children because each needs a layer of its own.
// BuildChest takes the Trigger component from the returned volume.
engine::GameObject& BuildTrigger(engine::GameObject& chest, const BoxDef& def) {
    engine::GameObject& volume = engine::CreateGameObject("Trigger", &chest.transform());
    volume.layer = Layers::Trigger;
    Box(volume, def).SetIsTrigger(true);
    volume.AddComponent<Trigger>();
    return volume;
}

// What the player bumps into.
void BuildSolid(engine::GameObject& chest, const BoxDef& def) {
    engine::GameObject& solid = engine::CreateGameObject("Solid", &chest.transform());
    // The camera rig's collision mask includes this layer, so the chest also blocks the camera.
    solid.layer = Layers::Ground;
    Box(solid, def);
}

}  // namespace

DailyReward& BuildDailyReward(engine::Transform* parent) {
    // Both files are read before any object is created, so one that cannot be read throws without
    // leaving a partial panel.
    const DailyDef& data = Daily();
    const DailyPanelDef& layout = DailyPanel();

    SceneData::FileScope file(DailyPanelFile);
    engine::GameObject& canvas = Layout::Build(layout.panel, parent);
    DailyReward& reward = canvas.AddComponent<DailyReward>();
    reward._rewardPanel = &FindByPath(canvas, DailyPanelPath);
    reward._claimButton = &FindComponent<engine::Button>(canvas, ClaimButton);
    reward._rewardTime = data.rewardTime;
    reward._sprites = data.sprites;

    // Without days the loop below would leave a panel with no items. The message names the data
    // file itself, because the scope above names the layout file.
    if (data.days.empty()) throw std::runtime_error(std::string(DailyFile) + ": \"days\" is empty");
    engine::Transform& row = FindByPath(canvas, Days).transform();
    for (std::size_t i = 0; i < data.days.size(); ++i) {
        engine::GameObject& day = RowItem(layout.day, row, i, data.days.size(), layout.daySpacing);
        // The layout's label carries the bare pattern; each day shows its own number in it.
        FindComponent<LocalizationText>(day, "Label")._translations =
            Translations::Format(DayLabel, std::to_string(i + 1));
        RewardItem& item = day.AddComponent<RewardItem>();
        item._rewardData = data.days[i];
        item._rewardText = &FindComponent<engine::Text>(day, "Amount");
        item._rewardImage = &FindComponent<engine::Image>(day, "Icon");
        item._activeFrame = &FindComponent<engine::Image>(day, "Frame");
        // Added in file order, so _items[i] is day i + 1.
        reward._items.push_back(&item);
    }
    return reward;
}

engine::GameObject& BuildChest(const json& entry, engine::Transform* parent) {
    // Read before the FileScope below opens, so a fault in the entry is still reported against the
    // caller's file and not the chest's layout file.
    const ChestDef def = ChestFields().Read(entry);
    const TimedDef& data = Timed();
    const ChestFileDef& layout = ChestTemplates();

    engine::GameObject& chest = engine::CreateGameObject(def.name, parent);
    // The model, both boxes and the panel are children of this object, so placing it places them
    // all.
    def.placement.Apply(chest);
    SceneData::FileScope file(ChestFile);
    Layout::Build(layout.chest, &chest.transform());
    BuildSolid(chest, layout.solid);
    engine::GameObject& volume = BuildTrigger(chest, layout.trigger);

    engine::GameObject& canvas = Layout::Build(layout.panel, &chest.transform());
    // Sits on the chest itself, unlike DailyReward, which sits on its canvas.
    TimerReward& reward = chest.AddComponent<TimerReward>();
    reward._rewardPanel = &FindByPath(canvas, ChestPanel);
    reward._chestTrigger = volume.GetComponent<Trigger>();
    reward._closeButton = &FindComponent<engine::Button>(canvas, CloseButton);
    reward._sprites = data.sprites;

    engine::Transform& row = FindByPath(canvas, Rewards).transform();
    // An empty "rewards" list is accepted here and leaves the row without items.
    for (std::size_t i = 0; i < data.rewards.size(); ++i) {
        engine::GameObject& copy = RowItem(layout.reward, row, i, data.rewards.size(), layout.rewardSpacing);
        TimerRewardItem& item = copy.AddComponent<TimerRewardItem>();
        item._rewardData = data.rewards[i];
        item._rewardText = &FindComponent<engine::Text>(copy, "Amount");
        item._rewardImage = &FindComponent<engine::Image>(copy, "Icon");
        item._timerText = &FindComponent<engine::Text>(copy, "TimeLeft/Text");
        // Nothing draws the time left before the first tick.
        item._timerText->text = DataExtentions::ToTime(static_cast<float>(item._rewardData.timeInterval));
        item._rewardButton = &FindComponent<engine::Button>(copy, "ClaimButton");
        // The link runs from item to controller, the reverse of the daily panel, where the
        // controller lists its items.
        item._timerReward = &reward;
    }
    return chest;
}

}  // namespace RewardsSetup

// Has to run before a layout containing a "rewardChest" entry is built, since the kind is looked
// up by this name.
void RegisterRewardsLayoutBuilders() { Layout::Register("rewardChest", RewardsSetup::BuildChest); }
