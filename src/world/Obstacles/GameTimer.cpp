/*
 * Adds frame time to a running total and redraws the label until stopped.
 */
#include "src/world/Obstacles/GameTimer.h"

#include "engine/Core/Time.h"
#include "src/core/DataExtentions.h"

void GameTimer::Construct(float time) {
    // The count goes on from the given time, so 90 continues at 90 seconds.
    _time = time;
    _isTick = true;
    DrawTime();
}

void GameTimer::Update() {
    if (!_isTick) return;
    _time += engine::Time::DeltaTime();
    DrawTime();
}

void GameTimer::StopTimer() { _isTick = false; }

void GameTimer::DrawTime() {
    if (_timerText) _timerText->text = DataExtentions::ToTime(_time);
}
