#pragma once

#include <memory>
#include <vector>

#include "engine/Audio/AudioClip.h"

namespace engine {

// Mixes the clips playing on numbered channels into stereo float frames at one output rate:
// each at its own volume, converted from its own rate by linear interpolation, looping or
// ending. Not thread-safe: the sound device calls it under its own lock.
class ChannelMixer {
public:
    // Output frames per second (Hz).
    explicit ChannelMixer(int outputRate, int channels);

    // Starts the clip (waiting for samples still being made) on a free channel, adding channels up to
    // `maximumChannels` when all are busy. Returns the channel, or -1 when none is free.
    int Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, int maximumChannels);
    // Ends the channel at once; an index that is not playing is ignored.
    void Halt(int channel);
    // Volume of a playing channel, clamped to 0..1.
    void SetVolume(int channel, float volume);
    // True while the channel has sound left to play.
    bool Playing(int channel) const;
    // Hands over the clips of channels that have ended, so they are freed by the caller.
    std::vector<std::shared_ptr<const AudioClip>> TakeEndedClips();
    // Number of channels, busy or free.
    int Channels() const { return static_cast<int>(_channels.size()); }

    // Adds every playing channel into `frames` interleaved stereo frames of `out`, then clamps
    // the sum to -1..1; channels move on by as much.
    void MixInto(float* out, int frames);

private:
    struct Channel {
        std::shared_ptr<const AudioClip> clip;  // none: free
        const float* samples = nullptr;         // the clip's, taken on the game's thread
        double position = 0.0;                  // frames into the clip
        double step = 1.0;                      // clip frames per output frame
        float volume = 1.0f;                    // 0..1
        bool loop = false;
        bool ended = false;  // played out or halted; the clip is let go by TakeEndedClips
    };

    int _rate;
    std::vector<Channel> _channels;
};

}  // namespace engine
