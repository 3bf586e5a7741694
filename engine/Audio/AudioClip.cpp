#include "engine/Audio/AudioClip.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
void Validate(int sampleRate, int channels) {
    if (sampleRate <= 0) throw std::invalid_argument("audio clip sample rate must be positive");
    if (channels != 1 && channels != 2) throw std::invalid_argument("audio clip must be mono or stereo");
}
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _samples(std::move(samples)) {
    Validate(sampleRate, channels);
    _samples.resize(_samples.size() - _samples.size() % static_cast<std::size_t>(channels));
    _frames = _samples.size() / static_cast<std::size_t>(channels);
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::span<const std::int16_t> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels) {
    Validate(sampleRate, channels);
    const std::size_t count = samples.size() - samples.size() % static_cast<std::size_t>(channels);
    _samples.reserve(count);
    for (std::size_t i = 0; i < count; ++i) _samples.push_back(static_cast<float>(samples[i]) / 32768.0f);
    _frames = count / static_cast<std::size_t>(channels);
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frames,
                     std::shared_future<std::vector<float>> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _frames(frames), _pending(std::move(samples)) {
    Validate(sampleRate, channels);
    if (!_pending.valid()) throw std::invalid_argument("audio clip \"" + _name + "\" has no samples coming");
}

bool AudioClip::Ready() const {
    // Samples made on first read (deferred) need no waiting on anyone either.
    return !_pending.valid() || _pending.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
    std::vector<std::int16_t> result;
    result.reserve(Samples().size());
    for (float s : Samples())
        result.push_back(static_cast<std::int16_t>(std::clamp(std::lround(s * 32768.0f), -32768L, 32767L)));
    return result;
}

}  // namespace engine
