/*
 * Keeps one live game state object and changes its counters and boss list. Awake claims the static
 * reference and marks the object to outlive scene loads, while a later duplicate destroys itself.
 * A reward is added first, then the label is refreshed and the event raised, so listeners already
 * see the new total. The methods here do not call SaveData themselves.
 */
#include "src/core/GameManager.h"

#include <algorithm>

#include "engine/Core/SceneApi.h"
#include "engine/Math/SaturatingMath.h"

engine::Ref<GameManager> GameManager::instance;

GameManager& GameManager::Instance() {
    if (!instance) {
        // The creation step makes it the instance; set it here too in case a construction
        // scope holds that step back.
        instance = &engine::CreateGameObject("GameManager").AddComponent<GameManager>();
    }
    return *instance;
}

void GameManager::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void GameManager::AddForce(std::int32_t rewardValue) {
    impactForce = engine::SaturatingAdd<std::int64_t>(impactForce, rewardValue);
    UpdateImpactForceText();
}

void GameManager::AddCups(std::int32_t cupsValue) {
    // The sum stops at the type's limit instead of wrapping: 2147483647 cups plus 5 stays
    // 2147483647.
    cupCounter = engine::SaturatingAdd(cupCounter, cupsValue);
    UpdateCupCounterText();
}

void GameManager::UpdateImpactForceText() {
    if (impactForceText) SimplifyLongText(impactForce, *impactForceText);
    OnForceUpdate.Raise(impactForce);
}

void GameManager::UpdateCupCounterText() {
    if (cupCounterText) cupCounterText->text = std::to_string(cupCounter);
    OnCupsUpdate.Raise();
}

void GameManager::UpdateHud() {
    UpdateImpactForceText();
    UpdateCupCounterText();
}

void GameManager::CompleteBoss(BossType bossType) {
    if (std::find(completedBosses.begin(), completedBosses.end(), bossType) != completedBosses.end()) return;
    completedBosses.push_back(bossType);
    OnBossCompleted.Raise(bossType);
}

