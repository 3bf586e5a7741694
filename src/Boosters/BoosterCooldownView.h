#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/UI/Text.h"

class Booster;

// Stands in for a booster's hidden button: from the start of a boost until the button returns
// it shows its display with the time left of the part that runs, the boost and then the
// cooldown, each under its own caption, counted on scaled game time like the booster's own
// waits. Keep it on an object that stays active.
class BoosterCooldownView : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::GameObject> _display;        // shown while the booster boosts or cools down
    engine::Ref<engine::Text> _timeText;             // time left of the running part, "mm:ss"
    engine::Ref<engine::GameObject> _boostCaption;   // shown while the boost runs
    engine::Ref<engine::GameObject> _cooldownCaption;  // shown while the cooldown runs

    // Watches this booster; starts hidden.
    void Construct(Booster& booster);
    // Counts down while the booster is in its boost or cooldown, and hides the display after.
    void Update() override;
    // Stops listening to a booster that outlives it.
    void OnDestroy() override;

private:
    void OnBoosterStart();
    void OnBoosterStop();
    void Show();

    engine::Ref<Booster> _booster;
    bool _boosting = false;   // the boost runs, else the cooldown (while counting)
    float _remaining = 0.0f;  // until the running part ends (s)
};
