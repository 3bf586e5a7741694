#pragma once

#include <cstdint>
#include <future>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A piece of sound held in memory: interleaved PCM frames of one (mono) or two (stereo)
// channels at a fixed sample rate. Immutable once made, so one clip can be shared by any
// number of sources. A clip can also be made before its samples are (rendered on a worker
// thread): its name, layout and length hold at once, and the samples follow.
class AudioClip {
public:
    // Float samples in -1..1, interleaved by channel; a trailing partial frame is dropped.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    // 16-bit samples, interleaved by channel; stored as floats (value / 32768).
    AudioClip(std::string name, int sampleRate, int channels, std::span<const std::int16_t> samples);
    // `frames` frames whose samples arrive through `samples`; the maker must deliver exactly
    // frames * channels of them, and must not fail.
    AudioClip(std::string name, int sampleRate, int channels, std::size_t frames,
              std::shared_future<std::vector<float>> samples);

    // Shown in tools and logs; not required to be unique.
    const std::string& Name() const { return _name; }
    // Frames per second (Hz).
    int SampleRate() const { return _sampleRate; }
    // 1 (mono) or 2 (stereo).
    int Channels() const { return _channels; }
    // Number of frames (one sample per channel each).
    std::size_t Frames() const { return _frames; }
    // Duration (s).
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(_sampleRate); }
    // False while the samples are still being made on a worker; Samples() would wait for them.
    bool Ready() const;
    // Interleaved float samples, Frames() * Channels() of them; waits for samples still being made.
    const std::vector<float>& Samples() const { return _pending.valid() ? _pending.get() : _samples; }
    // The samples as 16-bit integers, clamped to the 16-bit range.
    std::vector<std::int16_t> ToInt16() const;

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    std::size_t _frames = 0;
    std::vector<float> _samples;
    std::shared_future<std::vector<float>> _pending;  // valid for a clip made before its samples
};

}  // namespace engine
