#pragma once

#include <cstdint>

// Key of the sound table: which short sound to play.
enum class SoundType : std::int32_t {
    TakeCoin = 0,
    Jump = 1,
    Fail = 2,
    Buy = 3,
    Victory = 4,
    Hit = 5,
    TrainHit = 6,
    Teleport = 7,
    Booster = 8,
};
