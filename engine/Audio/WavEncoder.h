#pragma once

#include <cstdint>
#include <vector>

#include "engine/Audio/AudioClip.h"

namespace engine {

// Writes clips as in-memory WAV files (16-bit PCM), the form the mixer loads.
namespace WavEncoder {

// The whole file: RIFF header, "fmt " and "data" chunks.
std::vector<std::uint8_t> Encode(const AudioClip& clip);

}  // namespace WavEncoder

}  // namespace engine
