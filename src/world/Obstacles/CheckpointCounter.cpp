/*
 * Keeps two numbers and redraws the label after each change: Construct(2, 5) shows "2/5", and one
 * AddCheckpoint then makes it "3/5".
 */
#include "src/world/Obstacles/CheckpointCounter.h"

#include <string>

void CheckpointCounter::Construct(int current, int max) {
    _current = current;
    _max = max;
    DrawCounter();
}

void CheckpointCounter::DrawCounter() {
    if (_counter) _counter->text = std::to_string(_current) + "/" + std::to_string(_max);
}

void CheckpointCounter::AddCheckpoint() {
    ++_current;
    DrawCounter();
}

void CheckpointCounter::FillCounter() {
    _current = _max;
    DrawCounter();
}
