#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioVoice.h"
#include "engine/Core/EngineSystem.h"

namespace engine {

class MixerDevice;

// Plays clips: any number of overlapping voices, each with its own volume, on real time (a
// time scale of 0 does not pause them). Opens the sound card, falls back to SDL's dummy
// driver, and runs as its headless twin when neither opens or when asked to. The twin keeps
// exactly the same state (what plays, how loud, for how long) without any output.
class AudioSystem : public EngineSystem {
public:
    // What one voice is doing, for tools and tests.
    struct VoiceState {
        AudioVoice voice;
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.0f;    // 0..1
        bool loop = false;
        float position = 0.0f;  // real seconds since it started, wrapped into the clip when looping
    };

    // headless: no device is opened at all. Default: false.
    explicit AudioSystem(bool headless = false);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // True when nothing is heard: asked for, or no device could be opened.
    bool IsHeadless() const { return _device == nullptr; }
    // The SDL driver in use, or "headless".
    std::string DriverName() const;

    // Starts the clip from its beginning at `volume` (clamped to 0..1). Returns none for a
    // missing or empty clip. A clip whose samples are still being made is heard from its
    // beginning once they are there; until then the voice plays, silently, at position 0.
    AudioVoice Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    // Stops a voice at once; none or an ended voice is ignored.
    void Stop(AudioVoice voice);
    void StopAll();
    // Changes the volume of a playing voice at once (clamped to 0..1).
    void SetVolume(AudioVoice voice, float volume);
    // True until the voice is stopped or its clip has played out (never, when looping).
    bool IsPlaying(AudioVoice voice) const;
    // Playing voices, in the order they started.
    std::vector<VoiceState> Voices() const;

    // Reads the real clock at the start of the frame.
    void OnInput(Engine& engine) override;
    // Forgets voices that have ended.
    void OnFrameEnd(Engine& engine) override;

private:
    struct Voice {
        AudioVoice voice;
        std::shared_ptr<const AudioClip> clip;
        float volume;
        bool loop;
        double startedAt;  // real seconds on _clock
        int channel;       // mixer channel, or -1 when headless or waiting
        bool waiting;      // for the clip's samples, before it is handed to the mixer
    };

    const Voice* Find(AudioVoice voice) const;
    bool Alive(const Voice& voice) const;
    float Position(const Voice& voice) const;
    void Halt(const Voice& voice);
    // Marks the mixer channel as the voice's.
    void Own(int channel, std::uint64_t voiceId);
    // Hands the waiting voices whose clips are now ready to the mixer.
    void StartReadyVoices();

    std::unique_ptr<MixerDevice> _device;
    std::vector<Voice> _voices;
    std::vector<std::uint64_t> _channelOwner;  // voice id last started on each mixer channel
    std::uint64_t _nextId = 1;
    double _clock = 0.0;  // the engine's real time at the last frame start
};

}  // namespace engine
