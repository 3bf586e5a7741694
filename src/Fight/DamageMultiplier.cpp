#include "src/Fight/DamageMultiplier.h"

#include "engine/Math/SaturatingMath.h"
#include "src/core/GameManager.h"

void DamageMultiplier::InitSladerAndText() {
    slider->SetMaxValue(static_cast<float>(MaxStep));
    damageMultiplier = 1;
    UpdateSlider();
    UpdateDamageTexts();
}

std::int64_t DamageMultiplier::GetDamage() {
    // Force and booster are read at each press, so a change counts from the next press on.
    const GameManager& gameManager = GameManager::Instance();
    const std::int64_t force = gameManager.impactForce;
    const std::int64_t booster = gameManager.boosterForceFactor;
    // The division comes before the booster factor, so the booster doubles the truncated share.
    const std::int64_t share = engine::SaturatingMultiply(force, static_cast<std::int64_t>(damageMultiplier)) / 100;
    const std::int64_t damage = engine::SaturatingMultiply(share, booster);
    damageMultiplier = damageMultiplier >= MaxStep ? MaxStep : damageMultiplier + 1;
    UpdateSlider();
    return damage;
}

void DamageMultiplier::UpdateDamageTexts() {
    const std::int64_t force = GameManager::Instance().impactForce;
    GameManager::SimplifyLongText(force / 100, *damageTextMin);
    GameManager::SimplifyLongText(force / 2, *damageTextHalf);
    GameManager::SimplifyLongText(force, *damageTextMax);
}

void DamageMultiplier::UpdateSlider() { slider->SetValue(static_cast<float>(damageMultiplier)); }
