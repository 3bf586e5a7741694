#pragma once

#include <memory>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/SynthRecipe.h"

namespace engine {

// Turns recipes into clips. Deterministic: noise comes from the recipe's seed.
namespace Synth {

// Renders the recipe into a new clip named after it.
std::shared_ptr<const AudioClip> Render(const SynthRecipe& recipe);
// The interleaved samples Render() would give the clip.
std::vector<float> RenderSamples(const SynthRecipe& recipe);
// The number of frames Render() would give, without rendering. Throws std::invalid_argument
// for a recipe Render() would refuse.
std::size_t Frames(const SynthRecipe& recipe);

// A clip with the name, rate, channels and length Render() would give, but silent: for runs
// that can never be heard (headless), where synthesising would only cost start-up time.
std::shared_ptr<const AudioClip> RenderSilent(const SynthRecipe& recipe);

// Loudness of the envelope `t` seconds into a note held for `held` seconds, 0..1.
float EnvelopeLevel(const Envelope& envelope, float t, float held);

}  // namespace Synth

}  // namespace engine
