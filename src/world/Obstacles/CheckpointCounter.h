#pragma once

#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/Text.h"

// The course's progress label: checkpoints counted out of the complete count.
class CheckpointCounter : public engine::Component {
public:
    engine::Ref<engine::Text> _counter;  // scene data: shows the progress

    void Construct(int current, int max);
    void DrawCounter();
    void AddCheckpoint();
    void FillCounter();

    std::int32_t Current() const { return _current; }
    std::int32_t Max() const { return _max; }

private:
    std::int32_t _current = 0;
    std::int32_t _max = 0;
};
