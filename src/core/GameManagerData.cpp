#include <string>
#include <vector>

#include "engine/Core/Engine.h"
#include "engine/Log/Log.h"
#include "src/core/DataExtentions.h"
#include "src/core/GameManager.h"
#include "src/core/StoredRecord.h"

GameManager::GameData::GameData(std::int64_t impactForce, std::int32_t impactForcePerClickBonus,
                                std::int32_t impactForceMultiplier, std::int32_t cupCounter,
                                std::vector<std::int32_t> beltsPurchased, std::int32_t beltCurrentEquipSkin,
                                std::vector<std::int32_t> petsPurchased, std::int32_t petCurrentEquipSkin,
                                std::vector<std::int32_t> skinsPurchased, std::int32_t skinsCurrentEquipSkin,
                                std::int32_t indexCurrentWorld, std::vector<BossType> completedBosses,
                                TutorialStep tutorialStep)
    : impactForce(impactForce),
      impactForcePerClickBonus(impactForcePerClickBonus),
      impactForceMultiplier(impactForceMultiplier),
      cupCounter(cupCounter),
      beltsPurchased(std::move(beltsPurchased)),
      beltCurrentEquipSkin(beltCurrentEquipSkin),
      petsPurchased(std::move(petsPurchased)),
      petCurrentEquipSkin(petCurrentEquipSkin),
      skinsPurchased(std::move(skinsPurchased)),
      skinsCurrentEquipSkin(skinsCurrentEquipSkin),
      indexCurrentWorld(indexCurrentWorld),
      completedBosses(std::move(completedBosses)),
      tutorialStep(tutorialStep) {}

namespace {

// Counts are never negative; the game writes none.
void KeepNotNegative(std::int32_t& value, std::int32_t fallback, const char* field) {
    if (value >= 0) return;
    StoredRecord::WarnOutOfRange("GameData", std::string(field) + " " + std::to_string(value) +
                                                 " is negative; read as " + std::to_string(fallback));
    value = fallback;
}

// Stored values outside their ranges are read as valid ones, each with a warning, so nothing
// indexes out of range later. (World and item ids are checked against the scene's lists when
// they are restored, where "nothing worn" is a negative id.)
void KeepInRange(GameManager::GameData& data) {
    const GameManager::GameData defaults;
    KeepNotNegative(data.cupCounter, defaults.cupCounter, "cupCounter");

    const auto unknown = std::erase_if(data.completedBosses, [](BossType boss) { return !IsKnownBoss(boss); });
    if (unknown > 0)
        StoredRecord::WarnOutOfRange("GameData", "completedBosses: " + std::to_string(unknown) +
                                                     " unknown boss(es) dropped");

    // The nearest step: below the first is the first, beyond the last is the last (Complete).
    const auto step = static_cast<std::int32_t>(data.tutorialStep);
    const auto first = static_cast<std::int32_t>(FirstTutorialStep);
    const auto last = static_cast<std::int32_t>(LastTutorialStep);
    if (step < first || step > last) {
        const std::int32_t nearest = step < first ? first : last;
        StoredRecord::WarnOutOfRange("GameData", "tutorialStep " + std::to_string(step) +
                                                     " is out of range; read as " + std::to_string(nearest));
        data.tutorialStep = static_cast<TutorialStep>(nearest);
    }
}

}  // namespace

GameManager::GameData GameManager::ToGameData() const {
    GameData data;
    std::apply([&](const auto&... field) { ((data.*(field.record) = this->*(field.state)), ...); }, SavedFields());
    return data;
}

void GameManager::FromGameData(GameData data) {
    // The lists are replaced by the ones read, so nothing else holds on to the old ones.
    std::apply([&](const auto&... field) { ((this->*(field.state) = std::move(data.*(field.record))), ...); },
               SavedFields());
}

void GameManager::SaveData() {
    engine::Preferences& storage = engine::Engine::Current().Prefs();
    storage.SetString(Key, DataExtentions::ToJson(ToGameData()));
    // A failed save never ends the game: the data stay pending and go with the next save.
    if (storage.TrySave()) engine::Log::Info("Game data saved successfully!");
}

void GameManager::LoadData() {
    engine::Preferences& storage = engine::Engine::Current().Prefs();
    if (!storage.HasKey(Key)) {
        engine::Log::Warning("No saved game data found!");
        return;
    }
    auto data = StoredRecord::Read<GameData>(storage, Key);
    if (!data) {
        // An empty text is set aside like any unreadable one; nothing is lost by that.
        if (storage.GetString(Key).empty()) engine::Log::Warning("No saved game data found!");
        return;
    }
    KeepInRange(*data);
    FromGameData(std::move(*data));
    engine::Log::Info("Game data loaded successfully!");
}
