#include "engine/Audio/SdlMixer/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <future>
#include <optional>

#include "engine/Audio/WavEncoder.h"
#include "engine/Log/Log.h"
#include "engine/Platform/Sdl/SdlLibrary.h"
#include "engine/Platform/SharedLibrary.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;  // Hz
constexpr int kBufferFrames = 1024;
constexpr int kInitialChannels = 16;
constexpr int kMaximumChannels = 256;

bool s_deviceOpen = false;

// SDL_mixer and the codecs it links (some sixteen libraries) load when the first device opens,
// or on a worker at start (LoadInBackground), not with the program: a headless run never plays
// a sound and so never maps them.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    std::string problem;  // why it did not load; empty once it has
};

constexpr const char* kMixerLibraryName = "libSDL2_mixer-2.0.so.0";

MixerLibrary LoadMixer() {
    MixerLibrary mixer;
    SharedLibrary library(kMixerLibraryName);
    library.Bind("Mix_OpenAudio", mixer.OpenAudio)
        .Bind("Mix_CloseAudio", mixer.CloseAudio)
        .Bind("Mix_AllocateChannels", mixer.AllocateChannels)
        .Bind("Mix_LoadWAV_RW", mixer.LoadWAV_RW)
        .Bind("Mix_FreeChunk", mixer.FreeChunk)
        .Bind("Mix_GroupAvailable", mixer.GroupAvailable)
        .Bind("Mix_PlayChannelTimed", mixer.PlayChannelTimed)
        .Bind("Mix_Volume", mixer.Volume)
        .Bind("Mix_HaltChannel", mixer.HaltChannel)
        .Bind("Mix_Playing", mixer.Playing);
    mixer.problem = library.Problem();
    return mixer;
}

// Loaded once and kept for the process (never destroyed: a worker may still be loading it
// while the program exits).
const MixerLibrary& Mix() {
    static const MixerLibrary* const library = new MixerLibrary(LoadMixer());
    return *library;
}

bool TryOpenAudio() {
    if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix().OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        Sdl().QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Opens with the driver forced to `driver` for the duration of the call only.
bool TryOpenAudioWithDriver(const char* driver) {
    const char* previous = Sdl().getenv("SDL_AUDIODRIVER");
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    Sdl().setenv("SDL_AUDIODRIVER", driver, 1);
    const bool opened = TryOpenAudio();
    if (saved)
        Sdl().setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    return opened;
}

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

void MixerDevice::LoadInBackground() {
    // The last owner of std::async's state waits for it: the program's exit waits for the load.
    static std::future<void> loading;
    if (!loading.valid()) loading = std::async(std::launch::async, [] { Mix(); });
}

std::unique_ptr<MixerDevice> MixerDevice::Open() {
    if (s_deviceOpen) {
        Log::Warning("audio: the sound device is already in use; this audio system runs without output");
        return nullptr;
    }
    if (!Mix().problem.empty()) {
        Log::Warning("audio: cannot load the mixer (" + Mix().problem + "); running without output");
        return nullptr;
    }
    if (!TryOpenAudio()) {
        Log::Warning(std::string("audio: no sound device (") + Sdl().GetError() + "); trying the dummy driver");
        if (!TryOpenAudioWithDriver("dummy")) {
            Log::Warning(std::string("audio: the dummy driver failed too (") + Sdl().GetError() +
                         "); running without output");
            return nullptr;
        }
    }
    const char* driver = Sdl().GetCurrentAudioDriver();
    s_deviceOpen = true;
    return std::unique_ptr<MixerDevice>(new MixerDevice(driver ? driver : "unknown"));
}

MixerDevice::MixerDevice(std::string driver) : _driver(std::move(driver)) {
    _channels = Mix().AllocateChannels(kInitialChannels);
}

MixerDevice::~MixerDevice() {
    Mix().HaltChannel(-1);
    for (auto& [key, converted] : _chunks) Mix().FreeChunk(converted.chunk);
    Mix().CloseAudio();
    Sdl().QuitSubSystem(SDL_INIT_AUDIO);
    s_deviceOpen = false;
}

Mix_Chunk* MixerDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = _chunks.find(clip.get());
    if (it != _chunks.end()) {
        if (it->second.clip.lock() == clip) return it->second.chunk;
        // A new clip at the address of one that is gone.
        Mix().FreeChunk(it->second.chunk);
        _chunks.erase(it);
    }
    // The mixer converts a WAV to the device's own format as it loads it.
    const std::vector<std::uint8_t> wav = WavEncoder::Encode(*clip);
    Mix_Chunk* chunk = Mix().LoadWAV_RW(Sdl().RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
        Log::Error("audio: cannot convert clip \"" + clip->Name() + "\": " + Sdl().GetError());
        return nullptr;
    }
    _chunks[clip.get()] = Converted{clip, chunk};
    return chunk;
}

int MixerDevice::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip || clip->Frames() == 0) return -1;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return -1;
    // Pick the channel first so the sound starts at its own volume.
    int channel = Mix().GroupAvailable(-1);
    if (channel < 0 && _channels < kMaximumChannels) {
        _channels = Mix().AllocateChannels(std::min(_channels * 2, kMaximumChannels));
        channel = Mix().GroupAvailable(-1);
    }
    if (channel < 0) {
        Log::Warning("audio: no free channel for \"" + clip->Name() + "\"");
        return -1;
    }
    Mix().Volume(channel, MixerVolume(volume));
    if (Mix().PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) {
        Log::Error("audio: cannot play \"" + clip->Name() + "\": " + Sdl().GetError());
        return -1;
    }
    return channel;
}

void MixerDevice::Halt(int channel) {
    if (channel >= 0) Mix().HaltChannel(channel);
}

void MixerDevice::SetVolume(int channel, float volume) {
    if (channel >= 0) Mix().Volume(channel, MixerVolume(volume));
}

bool MixerDevice::Playing(int channel) const { return channel >= 0 && Mix().Playing(channel) != 0; }

void MixerDevice::ForgetUnusedClips() {
    for (auto it = _chunks.begin(); it != _chunks.end();) {
        if (it->second.clip.expired()) {
            Mix().FreeChunk(it->second.chunk);
            it = _chunks.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
