#pragma once

#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"

// The damage ramp of a fight: each press of the attack button deals a share of the player's
// force that grows by a hundredth with every press, up to the whole force at the 100th.
class DamageMultiplier : public engine::Component {
public:
    // The step the counter stops at.
    static constexpr std::int32_t MaxStep = 100;

    // Scene data.
    engine::Ref<engine::Slider> slider;          // shows the step counter (template)
    engine::Ref<engine::Text> damageTextMin;     // damage of a press at step 1 (template)
    engine::Ref<engine::Text> damageTextHalf;    // damage of a press at step 50 (template)
    engine::Ref<engine::Text> damageTextMax;     // damage of a press at step 100 (template)

    // State.
    std::int32_t damageMultiplier = 1;           // the next press's share, in hundredths of the force: 1..100

    // Back to step 1: slider range and value, and the three labels from the current force.
    void InitSladerAndText();
    // The damage of this press (force x step / 100, then x booster factor), after which the
    // ramp moves one step on.
    std::int64_t GetDamage();
    // The three labels: force / 100, force / 2 and the force, without the booster factor.
    void UpdateDamageTexts();

private:
    void UpdateSlider();
};
