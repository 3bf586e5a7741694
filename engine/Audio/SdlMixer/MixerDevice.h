#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Audio/AudioClip.h"

struct Mix_Chunk;

namespace engine {

// The sound card through SDL_mixer: one mixer channel per playing sound. Only one device is
// open per process; the AudioSystem owns it.
class MixerDevice {
public:
    // Opens the default output; without one, SDL's dummy driver (mixes into nothing, in real
    // time). Returns nullptr when neither opens or another device is already open.
    static std::unique_ptr<MixerDevice> Open();
    // Starts loading the mixer library on a worker, so that a later Open finds it loaded.
    static void LoadInBackground();
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    // SDL's name of the driver in use ("pulseaudio", "alsa", "dummy", ...).
    const std::string& DriverName() const { return _driver; }

    // Starts the clip on a free channel (adding channels when all are busy), looping forever
    // when asked. Returns the channel, or -1 when it cannot play.
    int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop);
    // Stops the channel at once.
    void Halt(int channel);
    // Volume of a channel, 0..1.
    void SetVolume(int channel, float volume);
    // True while the channel has sound left to play.
    bool Playing(int channel) const;
    // Frees converted clips whose clip is gone (call when nothing plays them any more).
    void ForgetUnusedClips();

private:
    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };

    explicit MixerDevice(std::string driver);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);

    std::string _driver;
    std::unordered_map<const AudioClip*, Converted> _chunks;
    int _channels = 0;
};

}  // namespace engine
