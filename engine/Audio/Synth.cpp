/*
 * Renders a recipe of layers and notes into float samples. RenderSamples checks the recipe, sizes
 * a zeroed buffer, adds each playable note to it through RenderNote, and scales the result down if
 * it is too loud. A note's signal passes from the oscillator through a lowpass to the envelope,
 * tremolo and pan. Frames and RenderSilent share the same check and length rule, so their lengths
 * agree with a real render.
 */
#include "engine/Audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <numbers>
#include <stdexcept>

namespace engine::Synth {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// xorshift32: tiny, fast and the same on every platform.
class NoiseSource {
public:
    // A zero state would stay zero under the shifts and xors, so a zero seed is replaced.
    explicit NoiseSource(std::uint32_t seed) : _state(seed ? seed : 0x6d2b79f5u) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // Maps the 32-bit state onto -1..1: 2147483648 gives 0.
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t _state;
};

// Expects a phase within 0..1, one period. The triangle, for example, runs from -1 at phase 0
// through 0 at 0.25 to 1 at 0.5 and back.
float Oscillator(Waveform waveform, float phase, float duty, float held) {
    switch (waveform) {
    case Waveform::Sine: return std::sin(kTwoPi * phase);
    case Waveform::Square: return phase < duty ? 1.0f : -1.0f;
    case Waveform::Saw: return 2.0f * phase - 1.0f;
    case Waveform::Triangle: return 1.0f - 4.0f * std::abs(phase - 0.5f);
    case Waveform::Noise: return held;
    }
    return 0.0f;
}

std::size_t ClipFrames(const SynthRecipe& recipe) {
    const auto rate = static_cast<double>(recipe.sampleRate);
    // A given length wins over the notes: whatever passes it is cut, or wrapped to the start when
    // the recipe loops.
    if (recipe.length > 0.0f) return static_cast<std::size_t>(std::llround(recipe.length * rate));
    double end = 0.0;
    // The release counts too: a note at 1 s, held 0.5 s with a release of 0.25 s, needs 1.75 s, or
    // 77175 frames at 44100 Hz. A note of frequency 0 is not rendered but still extends the clip.
    for (const SynthLayer& layer : recipe.layers)
        for (const SynthNote& note : layer.notes)
            end = std::max(end, static_cast<double>(note.start) + note.length + layer.envelope.release);
    return static_cast<std::size_t>(std::ceil(end * rate));
}

// Mixes one note into the interleaved buffer.
void RenderNote(const SynthRecipe& recipe, const SynthLayer& layer, const SynthNote& note, NoiseSource& noise,
                std::vector<float>& out, std::size_t frames) {
    const auto rate = static_cast<float>(recipe.sampleRate);
    const float duration = note.length + layer.envelope.release;
    const auto noteFrames = static_cast<std::size_t>(std::ceil(duration * rate));
    const auto startFrame = static_cast<std::size_t>(std::llround(std::max(0.0f, note.start) * rate));
    // The note's own end frequency goes before the layer's sweep, which is in semitones: a sweep
    // of 12 from 440 Hz ends at 880 Hz, one octave up.
    const float endFrequency = note.endFrequency > 0.0f ? note.endFrequency
                               : layer.sweep != 0.0f   ? note.frequency * std::pow(2.0f, layer.sweep / 12.0f)
                                                       : note.frequency;
    const bool sweeps = endFrequency != note.frequency;
    const float sweepTime = layer.sweepTime > 0.0f ? layer.sweepTime : duration;
    const float sweepOctaves = std::log2(endFrequency / note.frequency);
    // Coefficient of a one-pole lowpass: 1000 Hz at a rate of 44100 gives about 0.133. Without a
    // lowpass it is 1, which passes the sample unchanged.
    const float lowpassAlpha = layer.lowpass > 0.0f ? 1.0f - std::exp(-kTwoPi * layer.lowpass / rate) : 1.0f;
    const float gain = recipe.volume * layer.volume * note.volume;
    // Equal-power pan, scaled so the centre keeps full level on both sides.
    const float angle = (std::clamp(layer.pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    // Pan 0 is an angle of pi/4, giving 1 on both sides; pan -1 gives about 1.41 on the left and 0
    // on the right.
    const float left = std::cos(angle) * std::numbers::sqrt2_v<float>;
    const float right = std::sin(angle) * std::numbers::sqrt2_v<float>;

    float phase = 0.0f;
    float held = noise.Next();
    float filtered = 0.0f;
    for (std::size_t i = 0; i < noteFrames; ++i) {
        std::size_t frame = startFrame + i;
        // In a loop the tail of a note is added to the beginning, so it rings on across the seam:
        // with 1000 frames, frame 1003 lands on 3. The test for zero frames keeps the modulo from
        // dividing by zero.
        if (frame >= frames) {
            if (!recipe.loop || frames == 0) break;
            frame %= frames;
        }
        const float t = static_cast<float>(i) / rate;
        float frequency = note.frequency;
        // Sweeps are exponential, so they sound even over the whole range.
        if (sweeps) frequency *= std::exp2(sweepOctaves * std::min(t / sweepTime, 1.0f));
        if (layer.vibratoDepth != 0.0f)
            frequency *= std::exp2(layer.vibratoDepth / 12.0f * std::sin(kTwoPi * layer.vibratoRate * t));

        float sample = Oscillator(layer.waveform, phase, layer.duty, held);
        // The phase is accumulated, not computed from t, so the wave stays continuous while sweep
        // and vibrato change the frequency.
        phase += frequency / rate;
        if (phase >= 1.0f) {
            // A frequency above the sample rate can step over several periods at once, so all
            // whole periods are removed.
            phase -= std::floor(phase);
            // Noise holds one random value per period, so its "pitch" colours it.
            if (layer.waveform == Waveform::Noise) held = noise.Next();
        }

        filtered += lowpassAlpha * (sample - filtered);
        float level = gain * EnvelopeLevel(layer.envelope, t, note.length);
        // The factor swings between 1 - depth and 1, so tremolo only lowers the level.
        if (layer.tremoloDepth != 0.0f)
            level *= 1.0f - layer.tremoloDepth * (0.5f + 0.5f * std::sin(kTwoPi * layer.tremoloRate * t));
        const float value = filtered * level;
        if (recipe.channels == 1) {
            out[frame] += value;
        } else {
            out[2 * frame] += value * left;
            out[2 * frame + 1] += value * right;
        }
    }
}

}  // namespace

// The release falls from the level reached when the hold ends, not from the sustain, so a short
// note does not jump. With attack 0.1, held 0.05 and release 0.2, it starts falling at 0.5 and is
// at 0.25 when t is 0.15.
float EnvelopeLevel(const Envelope& e, float t, float held) {
    auto attackDecay = [&](float x) {
        // The strict comparisons also skip a stage of zero length, so neither division sees a
        // zero.
        if (x < e.attack) return x / e.attack;
        if (x < e.attack + e.decay) return 1.0f - (1.0f - e.sustain) * (x - e.attack) / e.decay;
        return e.sustain;
    };
    if (t < 0.0f) return 0.0f;
    if (t < held) return attackDecay(t);
    if (t >= held + e.release) return 0.0f;
    return attackDecay(held) * (1.0f - (t - held) / e.release);
}

namespace {
void Validate(const SynthRecipe& recipe) {
    if (recipe.sampleRate <= 0) throw std::invalid_argument("recipe \"" + recipe.name + "\": sample rate must be positive");
    // RenderNote treats any count other than 1 as stereo and writes two samples per frame.
    if (recipe.channels != 1 && recipe.channels != 2)
        throw std::invalid_argument("recipe \"" + recipe.name + "\": channels must be 1 or 2");
}
}  // namespace

std::size_t Frames(const SynthRecipe& recipe) {
    Validate(recipe);
    return ClipFrames(recipe);
}

std::shared_ptr<const AudioClip> RenderSilent(const SynthRecipe& recipe) {
    // The zeros are made only when someone reads them: a headless run never does, and the
    // music alone is megabytes of them.
    const std::size_t frames = Frames(recipe);
    const std::size_t count = frames * static_cast<std::size_t>(recipe.channels);
    // A deferred task runs in the thread that first asks for the result. It captures only the
    // count, so the recipe need not outlive this call.
    std::shared_future<std::vector<float>> samples =
        std::async(std::launch::deferred, [count] { return std::vector<float>(count, 0.0f); }).share();
    return std::make_shared<const AudioClip>(recipe.name, recipe.sampleRate, recipe.channels, frames, std::move(samples));
}

std::vector<float> RenderSamples(const SynthRecipe& recipe) {
    const std::size_t frames = Frames(recipe);
    std::vector<float> samples(frames * static_cast<std::size_t>(recipe.channels), 0.0f);
    for (std::size_t l = 0; l < recipe.layers.size(); ++l) {
        // Each layer has its own stream, so adding a layer leaves the others' noise unchanged.
        NoiseSource noise(recipe.seed * 2654435761u + static_cast<std::uint32_t>(l) * 40503u + 1u);
        // The notes of a layer draw from one noise stream in list order, so adding a note changes
        // the noise of those after it.
        for (const SynthNote& note : recipe.layers[l].notes)
            if (note.frequency > 0.0f && note.length >= 0.0f)
                RenderNote(recipe, recipe.layers[l], note, noise, samples, frames);
    }

    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    // The whole mix is scaled by one factor, which keeps its balance: with a peak of 1.6, a sample
    // of 0.8 becomes 0.5. A mix within range keeps its level.
    if (peak > 1.0f)
        for (float& s : samples) s /= peak;
    return samples;
}

std::shared_ptr<const AudioClip> Render(const SynthRecipe& recipe) {
    return std::make_shared<const AudioClip>(recipe.name, recipe.sampleRate, recipe.channels, RenderSamples(recipe));
}

}  // namespace engine::Synth
