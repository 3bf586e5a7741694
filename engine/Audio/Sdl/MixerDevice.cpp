/*
 * Plays clips through an SDL audio device whose callback runs on SDL's own thread. Open tries the
 * default driver, then the dummy one, and starts the callback only once the mixer exists. From
 * then on the callback and the public methods share that mixer, so each method that touches it
 * takes the device lock first. Work that could hold the audio thread up, such as waiting for
 * samples or freeing clips, is done outside the lock.
 */
#include "engine/Audio/Sdl/MixerDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/Log/Log.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;  // Hz
constexpr int kBufferFrames = 1024;
constexpr int kInitialChannels = 16;
constexpr int kMaximumChannels = 256;

// Set by a successful Open and cleared when that device is destroyed; an Open in between is
// refused.
bool s_deviceOpen = false;

// Holds SDL's audio thread off the channels for the scope.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : _device(device) { SDL_LockAudioDevice(_device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(_device); }
    // A copy would unlock the device a second time.
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID _device;
};

}  // namespace

bool MixerDevice::OpenOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = kFrequency;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &MixerDevice::Mix;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts our float stereo to whatever the card takes.
    _output = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (_output == 0) {
        // SDL counts the users of a subsystem, so a failed open gives back the one taken above
        // before Open tries again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Mix uses _mixer without a null test, so the device stays paused until the mixer is built and
    // Open resumes it.
    SDL_PauseAudioDevice(_output, 1);
    _mixer = std::make_unique<ChannelMixer>(obtained.freq, kInitialChannels);
    return true;
}

std::unique_ptr<MixerDevice> MixerDevice::Open() {
    if (s_deviceOpen) {
        Log::Warning("audio: the sound device is already in use; this audio system runs without output");
        return nullptr;
    }
    std::unique_ptr<MixerDevice> device(new MixerDevice());
    if (!device->OpenOutput()) {
        Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); trying the dummy driver");
        // The driver is forced for this attempt only.
        const char* previous = SDL_getenv("SDL_AUDIODRIVER");
        // Copied into a string because the setenv below may invalidate the pointer that getenv
        // returned.
        const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        const bool opened = device->OpenOutput();
        if (saved)
            SDL_setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        if (!opened) {
            Log::Warning(std::string("audio: the dummy driver failed too (") + SDL_GetError() +
                         "); running without output");
            return nullptr;
        }
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    device->_driver = driver ? driver : "unknown";
    s_deviceOpen = true;
    SDL_PauseAudioDevice(device->_output, 0);
    return device;
}

MixerDevice::~MixerDevice() {
    // OpenOutput has already released the subsystem when it failed, and s_deviceOpen was not set
    // by this object, so neither is touched here.
    if (_output == 0) return;  // never opened
    // This runs before the members are destroyed, so no callback can reach _mixer once it is gone.
    SDL_CloseAudioDevice(_output);  // waits for the audio thread to leave the callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_deviceOpen = false;
}

void MixerDevice::Mix(void* device, std::uint8_t* stream, int bytes) {
    // SDL 2 does not clear the buffer before the callback, so it is silenced first. A stereo float
    // frame takes 8 bytes: 8192 bytes are 1024 frames.
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    static_cast<MixerDevice*>(device)->_mixer->MixInto(reinterpret_cast<float*>(stream),
                                                       bytes / static_cast<int>(2 * sizeof(float)));
}

int MixerDevice::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip || clip->Frames() == 0) return -1;
    clip->Samples();  // waits here, outside the lock, for samples still being made
    const DeviceLock lock(_output);
    const int channel = _mixer->Play(clip, volume, loop, kMaximumChannels);
    if (channel < 0) Log::Warning("audio: no free channel for \"" + clip->Name() + "\"");
    return channel;
}

void MixerDevice::Halt(int channel) {
    const DeviceLock lock(_output);
    _mixer->Halt(channel);
}

void MixerDevice::SetVolume(int channel, float volume) {
    const DeviceLock lock(_output);
    _mixer->SetVolume(channel, volume);
}

bool MixerDevice::Playing(int channel) const {
    const DeviceLock lock(_output);
    return _mixer->Playing(channel);
}

void MixerDevice::ForgetUnusedClips() {
    // Declared outside the inner scope so that it outlives the lock.
    std::vector<std::shared_ptr<const AudioClip>> ended;
    {
        const DeviceLock lock(_output);
        ended = _mixer->TakeEndedClips();
    }
    // Freed here, outside the lock, never on the audio thread.
}

}  // namespace engine
