#pragma once

#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/UI/Image.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"

// One health bar of the fight panel: full and current health in 64 bits, shown on a slider and
// as a "current/full" text.
class HP_bar : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::Slider> sliderHP;  // shows hp_value against maxHealth (template)
    engine::Ref<engine::Text> nameText;    // the bar's caption; nothing writes it (template)
    engine::Ref<engine::Text> healthText;  // the health text (template)
    engine::Ref<engine::Image> icon;       // the bar's picture; nothing touches it (template)

    // State the fight sets.
    std::int64_t maxHealth = 0;            // full health of the bar's side; set at each fight start
    std::int64_t hp_value = 0;             // current health; may fall below 0

    // Fills the bar: the slider's range ends at maxHealth, the current health becomes full.
    void InitSlider();
    // Slider and health text from the fields.
    void UpdateSliderValue();

private:
    // Writes "current/full" into `text`; `value` chooses the size: plain up to 999, then both
    // numbers in K, M, B or T of that size with one decimal, "Too high!" beyond.
    void SimplifyText(std::int64_t value, engine::Text& text);
};
