#include "engine/Audio/ChannelMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

ChannelMixer::ChannelMixer(int outputRate, int channels) : _rate(outputRate), _channels(std::max(channels, 1)) {}

int ChannelMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, int maximumChannels) {
    if (!clip || clip->Frames() == 0) return -1;
    auto free = std::find_if(_channels.begin(), _channels.end(), [](const Channel& c) { return !c.clip || c.ended; });
    if (free == _channels.end()) {
        const std::size_t used = _channels.size();
        if (used >= static_cast<std::size_t>(maximumChannels)) return -1;
        _channels.resize(std::min(used * 2, static_cast<std::size_t>(maximumChannels)));
        free = _channels.begin() + static_cast<std::ptrdiff_t>(used);
    }
    const double step = static_cast<double>(clip->SampleRate()) / static_cast<double>(_rate);
    // Taken here so that mixing (on the audio thread) never reaches into the clip's future.
    const float* samples = clip->Samples().data();
    *free = Channel{std::move(clip), samples, 0.0, step, std::clamp(volume, 0.0f, 1.0f), loop, false};
    return static_cast<int>(free - _channels.begin());
}

void ChannelMixer::Halt(int channel) {
    if (Playing(channel)) _channels[static_cast<std::size_t>(channel)].ended = true;
}

void ChannelMixer::SetVolume(int channel, float volume) {
    if (Playing(channel)) _channels[static_cast<std::size_t>(channel)].volume = std::clamp(volume, 0.0f, 1.0f);
}

bool ChannelMixer::Playing(int channel) const {
    if (channel < 0 || static_cast<std::size_t>(channel) >= _channels.size()) return false;
    const Channel& c = _channels[static_cast<std::size_t>(channel)];
    return c.clip && !c.ended;
}

std::vector<std::shared_ptr<const AudioClip>> ChannelMixer::TakeEndedClips() {
    std::vector<std::shared_ptr<const AudioClip>> ended;
    for (Channel& channel : _channels)
        if (channel.clip && channel.ended) ended.push_back(std::move(channel.clip));
    return ended;
}

void ChannelMixer::MixInto(float* out, int frames) {
    for (Channel& channel : _channels) {
        if (!channel.clip || channel.ended) continue;
        const float* samples = channel.samples;
        const std::size_t length = channel.clip->Frames();
        const bool stereo = channel.clip->Channels() == 2;
        const auto at = [&](std::size_t frame, int side) {
            return stereo ? samples[2 * frame + static_cast<std::size_t>(side)] : samples[frame];
        };
        for (int i = 0; i < frames; ++i) {
            if (channel.position >= static_cast<double>(length)) {
                if (!channel.loop) {
                    channel.ended = true;
                    break;
                }
                channel.position = std::fmod(channel.position, static_cast<double>(length));
            }
            const auto frame = static_cast<std::size_t>(channel.position);
            const auto fraction = static_cast<float>(channel.position - static_cast<double>(frame));
            std::size_t next = frame + 1;
            if (next >= length) next = channel.loop ? 0 : frame;
            for (int side = 0; side < 2; ++side) {
                const float value = at(frame, side) + (at(next, side) - at(frame, side)) * fraction;
                out[2 * i + side] += value * channel.volume;
            }
            channel.position += channel.step;
        }
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
