#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/Text.h"

// The course clock: counts scaled seconds upwards and shows them as a time.
class GameTimer : public engine::Component {
public:
    engine::Ref<engine::Text> _timerText;  // scene data: shows the elapsed time

    void Construct(float time);
    void Update() override;
    // Freezes the clock; the label keeps its last text. The scene binds it.
    void StopTimer();
    float GameTime() const { return _time; }

private:
    void DrawTime();

    float _time = 0.0f;
    bool _isTick = false;
};
