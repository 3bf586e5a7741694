#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Shape of one oscillator period.
enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// Attack-decay-sustain-release loudness of each note.
struct Envelope {
    float attack = 0.005f;  // rise from silence to full (s)
    float decay = 0.05f;    // fall from full to the sustain level (s)
    float sustain = 0.7f;   // level held while the note is down, 0..1
    float release = 0.1f;   // fade to silence after the note ends (s)
};

// One note of a layer.
struct SynthNote {
    float start = 0.0f;         // from the start of the clip (s)
    float length = 0.1f;        // how long the note is held; the release follows (s)
    float frequency = 440.0f;   // pitch at the note's start (Hz); for noise, the sample-and-hold rate
    float endFrequency = 0.0f;  // pitch the note sweeps to (Hz); 0 uses the layer's sweep
    float volume = 1.0f;        // 0..1
};

// One oscillator voice playing a list of notes with shared settings.
struct SynthLayer {
    Waveform waveform = Waveform::Sine;
    float volume = 1.0f;        // 0..1
    float duty = 0.5f;          // square only: fraction of the period spent high, 0..1
    float pan = 0.0f;           // stereo clips only: -1 left .. 1 right
    float lowpass = 0.0f;       // one-pole low-pass cut-off (Hz); 0 is off
    float sweep = 0.0f;         // pitch change of notes without an end frequency (semitones)
    float sweepTime = 0.0f;     // time the sweep takes (s); 0 sweeps over the whole note and release
    float vibratoRate = 0.0f;   // pitch wobble speed (Hz)
    float vibratoDepth = 0.0f;  // pitch wobble size (semitones)
    float tremoloRate = 0.0f;   // loudness wobble speed (Hz)
    float tremoloDepth = 0.0f;  // loudness wobble size, 0..1
    Envelope envelope;
    std::vector<SynthNote> notes;
};

// Everything needed to synthesise one clip; the same recipe always gives the same samples.
struct SynthRecipe {
    std::string name;          // becomes the clip's name
    int sampleRate = 44100;    // Hz
    int channels = 1;          // 1 or 2
    float length = 0.0f;       // clip length (s); 0 ends with the last note's release
    float volume = 1.0f;       // master volume, 0..1; the mix is scaled down if it would clip
    std::uint32_t seed = 1;    // noise seed
    bool loop = false;         // with a length: tails past the end wrap to the start, for a seamless loop
    std::vector<SynthLayer> layers;
};

}  // namespace engine
