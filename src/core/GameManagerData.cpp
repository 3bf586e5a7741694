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

GameManager::GameData GameManager::ToGameData() const {
    return GameData(impactForce, impactForcePerClickBonus, impactForceMultiplier, cupCounter, beltsPurchased,
                    beltCurrentEquipSkin, petsPurchased, petCurrentEquipSkin, skinsPurchased, skinsCurrentEquipSkin,
                    indexCurrentWorld, completedBosses, tutorialStep);
}

void GameManager::FromGameData(GameData data) {
    impactForce = data.impactForce;
    impactForcePerClickBonus = data.impactForcePerClickBonus;
    impactForceMultiplier = data.impactForceMultiplier;
    cupCounter = data.cupCounter;
    beltsPurchased = std::move(data.beltsPurchased);
    beltCurrentEquipSkin = data.beltCurrentEquipSkin;
    petsPurchased = std::move(data.petsPurchased);
    petCurrentEquipSkin = data.petCurrentEquipSkin;
    skinsPurchased = std::move(data.skinsPurchased);
    skinsCurrentEquipSkin = data.skinsCurrentEquipSkin;
    indexCurrentWorld = data.indexCurrentWorld;
    completedBosses = std::move(data.completedBosses);
    tutorialStep = data.tutorialStep;
}

void GameManager::SaveData() {
    engine::Preferences& storage = engine::Engine::Current().Prefs();
    storage.SetString(Key, DataExtentions::ToJson(ToGameData()));
    storage.Save();
    engine::Log::Info("Game data saved successfully!");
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
    FromGameData(std::move(*data));
    engine::Log::Info("Game data loaded successfully!");
}
