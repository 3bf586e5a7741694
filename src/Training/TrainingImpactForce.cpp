#include "src/Training/TrainingImpactForce.h"

#include <limits>

#include "engine/Input/Input.h"
#include "engine/Math/SaturatingMath.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/Infrastructure/AudioPooler.h"
#include "src/UI/HUD.h"

namespace {

// Wait between two auto-click hits (scaled s).
constexpr float kAutoClickSeconds = 0.3f;

// booster x (belt x base + pet), kept inside 32 bits: a gain past the limits stops at them
// instead of wrapping round to a loss. Worked in 64 bits first, where the product of the
// first two factors and the sum are exact.
std::int32_t Gain(std::int32_t multiplier, std::int32_t profit, std::int32_t bonus, std::int32_t booster) {
    const std::int64_t base = static_cast<std::int64_t>(multiplier) * profit + bonus;
    return engine::SaturatingCast<std::int32_t>(engine::SaturatingMultiply<std::int64_t>(base, booster));
}

}  // namespace

void TrainingImpactForce::Start() {
    if (trainingProfitPerClickText)
        trainingProfitPerClickText->text = "+" + GameManager::SimplifyLongString(trainingProfitPerClick) + "/";
    if (openTrainingCountText) GameManager::SimplifyLongText(openTrainingCount, *openTrainingCountText);
}

void TrainingImpactForce::Update() {
    if (AutoClick) {
        // A handle left by a sequence that ended with its object blocks a new one until
        // ReturnDefaultColor clears it.
        if (!trainingRoutine) trainingRoutine = StartRoutine(TrainingRoutine());
        return;
    }
    // Read at time scale 0 as well: a click while paused still trains.
    if (engine::Input::GetMouseButtonDown(0)) Training();
}

engine::Routine TrainingImpactForce::TrainingRoutine() {
    while (AutoClick) {
        co_await engine::WaitForSeconds(kAutoClickSeconds);
        // The wait under way when auto-click went off still ends in a hit.
        Training();
    }
    trainingRoutine = {};
}

void TrainingImpactForce::Training() {
    if (!canTraining) return;

    GameManager& gameManager = GameManager::Instance();
    damage = Gain(gameManager.impactForceMultiplier, trainingProfitPerClick, gameManager.impactForcePerClickBonus,
                  gameManager.boosterForceFactor);
    gameManager.impactForce = engine::SaturatingAdd<std::int64_t>(gameManager.impactForce, damage);
    gameManager.UpdateImpactForceText();

    if (numberTemplate && damageTextParent)
        numberTemplate->Spawn(damageTextParent->Position(), GameManager::SimplifyLongString(damage));
    if (animator) animator->Play("TrainingHit");
    if (EntryPoint::Instance) EntryPoint::Instance->AudioPooler().PlaySound(SoundType::TrainHit);
}

void TrainingImpactForce::TryTraining() {
    const GameManager& gameManager = GameManager::Instance();
    const bool open = gameManager.impactForce >= openTrainingCount;
    canTraining = open;
    if (HUD* hud = gameManager.hud.Get()) {
        if (hud->clickAnimText) hud->clickAnimText->SetActive(open);
        if (hud->closeAnimText) hud->closeAnimText->SetActive(!open);
    }
    SetCircleColor(open ? openColor : closeColor);
}

void TrainingImpactForce::ReturnDefaultColor() {
    SetCircleColor(defaultColor);
    if (trainingRoutine) {
        StopRoutine(trainingRoutine);
        trainingRoutine = {};
    }
}

void TrainingImpactForce::SetCircleColor(glm::u8vec4 color) {
    if (circle) circle->material.color = glm::vec4(color) / 255.0f;
}
