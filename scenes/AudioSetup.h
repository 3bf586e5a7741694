#pragma once

#include <memory>
#include <string>

#include "engine/Audio/AudioClip.h"
#include "engine/Core/Transform.h"

class AudioPooler;

// Builds the sound service from data/sounds.json and the recipes in data/audio/.
namespace AudioSetup {

// Creates the "AudioPooler" object with its two sources on the children "Music" and "Sounds",
// the sound table and the gameplay music. Throws std::runtime_error naming the file when the
// data cannot be read.
AudioPooler& Build(engine::Transform* parent = nullptr);

// The clip synthesised from the recipe at data/<relativePath>. Each recipe is rendered once
// per process; clips are immutable, so every scene shares them.
std::shared_ptr<const engine::AudioClip> Clip(const std::string& relativePath);

// Starts making the clips data/sounds.json names, as Clip makes them with a sound device, on a
// worker thread, so a windowed start loads them while its window opens; Clip then takes them.
// A clip the worker cannot make is left to Clip, which reports it as always.
void PrepareInBackground();

}  // namespace AudioSetup
