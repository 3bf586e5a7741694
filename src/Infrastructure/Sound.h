#pragma once

#include <memory>

#include "engine/Audio/AudioClip.h"
#include "src/Infrastructure/SoundType.h"

// One entry of the sound table, set in the scene.
struct Sound {
    std::shared_ptr<const engine::AudioClip> clip;  // the sound to play
    SoundType soundType = SoundType::TakeCoin;      // the key under which the clip is found
};
