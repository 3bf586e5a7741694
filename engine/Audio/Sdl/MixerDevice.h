#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/ChannelMixer.h"

namespace engine {

// The sound card through SDL's audio device: one mixer channel per playing sound, mixed in
// floats on SDL's audio thread. Only one device is open per process; the AudioSystem owns it.
class MixerDevice {
public:
    // Opens the default output; without one, SDL's dummy driver (mixes into nothing, in real
    // time). Returns nullptr when neither opens or another device is already open.
    static std::unique_ptr<MixerDevice> Open();
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    // SDL's name of the driver in use ("pulseaudio", "alsa", "dummy", ...).
    const std::string& DriverName() const { return _driver; }

    // Starts the clip on a free channel (adding channels when all are busy), looping forever
    // when asked. Returns the channel, or -1 when it cannot play. Waits for the samples of a
    // clip still being made.
    int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop);
    // Stops the channel at once.
    void Halt(int channel);
    // Volume of a channel, 0..1.
    void SetVolume(int channel, float volume);
    // True while the channel has sound left to play.
    bool Playing(int channel) const;
    // Lets go of the clips of channels that have ended, so their memory can go.
    void ForgetUnusedClips();

private:
    MixerDevice() = default;
    bool OpenOutput();
    static void Mix(void* device, std::uint8_t* stream, int bytes);

    std::string _driver;
    std::uint32_t _output = 0;  // SDL audio device id
    std::unique_ptr<ChannelMixer> _mixer;  // touched by the audio thread only under the device lock
};

}  // namespace engine
