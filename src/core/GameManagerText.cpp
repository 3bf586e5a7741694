/*
 * Shortens a force value for a label by dividing it by its magnitude.
 */
#include "src/core/BigNumberText.h"
#include "src/core/GameManager.h"

std::string GameManager::SimplifyLongString(std::int64_t value) {
    // Negative values also leave here, so -5000 is written in full.
    if (value <= 999) return std::to_string(value);
    const BigNumberText::Magnitude* m = BigNumberText::MagnitudeOf(value);
    if (!m) return "Too high!";
    return BigNumberText::OneDecimal(static_cast<float>(value) / m->divisor) + m->suffix;
}

void GameManager::SimplifyLongText(std::int64_t value, engine::Text& text) { text.text = SimplifyLongString(value); }
