/*
 * Keeps the slider and text in step with the two health fields. InitSlider must run after
 * maxHealth is set, since it copies it into hp_value.
 */
#include "src/Fight/HP_bar.h"

#include <string>

#include "src/core/BigNumberText.h"

void HP_bar::InitSlider() {
    // The range goes first, because the slider clamps the value to it.
    sliderHP->SetMaxValue(static_cast<float>(maxHealth));
    hp_value = maxHealth;
    UpdateSliderValue();
}

void HP_bar::UpdateSliderValue() {
    // The slider clamps, so a health below 0 shows as an empty bar.
    sliderHP->SetValue(static_cast<float>(hp_value));
    SimplifyText(maxHealth, *healthText);
}

void HP_bar::SimplifyText(std::int64_t value, engine::Text& text) {
    if (value <= 999) {
        text.text = std::to_string(hp_value) + "/" + std::to_string(maxHealth);
        return;
    }
    const BigNumberText::Magnitude* m = BigNumberText::MagnitudeOf(value);
    if (!m) {
        text.text = "Too high!";
        return;
    }
    // Both numbers share the unit of maxHealth: with a divisor of 1000, 500 of 1500 becomes 0.5
    // over 1.5.
    const std::string current = BigNumberText::OneDecimal(static_cast<float>(hp_value) / m->divisor);
    const std::string full = BigNumberText::OneDecimal(static_cast<float>(maxHealth) / m->divisor);
    text.text = current + m->suffix + "/" + full + m->suffix;
}
