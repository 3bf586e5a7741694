#include "engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"

namespace engine {

AudioSystem* AudioSource::System() const { return gameObject().scene().engine().GetSystem<AudioSystem>(); }

double AudioSource::RealNow() const { return gameObject().scene().engine().time().unscaledTime; }

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    AudioSystem* system = System();
    if (!system) return;
    system->SetVolume(_voice, _volume);
    for (const OneShot& shot : _oneShots) system->SetVolume(shot.voice, _volume * shot.scale);
}

void AudioSource::Play() {
    Stop();
    if (!clip || !IsLive()) return;
    if (AudioSystem* system = System()) {
        _voice = system->Play(clip, _volume, loop);
    } else {
        _silentClip = clip;
        _silentLoop = loop;
        _silentStart = RealNow();
    }
}

void AudioSource::Stop() {
    if (AudioSystem* system = System()) {
        system->Stop(_voice);
        for (const OneShot& shot : _oneShots) system->Stop(shot.voice);
    }
    _voice = {};
    _oneShots.clear();
    _silentClip.reset();
}

bool AudioSource::IsPlaying() const {
    if (_silentClip) return _silentLoop || RealNow() - _silentStart < static_cast<double>(_silentClip->Length());
    AudioSystem* system = System();
    return system && system->IsPlaying(_voice);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !IsLive()) return;
    AudioSystem* system = System();
    if (!system) return;
    ForgetEndedOneShots();
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    if (AudioVoice voice = system->Play(std::move(oneShot), _volume * scale, false)) _oneShots.push_back({voice, scale});
}

int AudioSource::PlayingOneShots() const {
    AudioSystem* system = System();
    if (!system) return 0;
    return static_cast<int>(std::count_if(_oneShots.begin(), _oneShots.end(),
                                          [&](const OneShot& shot) { return system->IsPlaying(shot.voice); }));
}

float AudioSource::time() const {
    if (_silentClip) {
        const double elapsed = RealNow() - _silentStart;
        const auto length = static_cast<double>(_silentClip->Length());
        if (!_silentLoop) return elapsed < length ? static_cast<float>(elapsed) : 0.0f;
        return static_cast<float>(std::fmod(elapsed, length));
    }
    AudioSystem* system = System();
    if (!system || !system->IsPlaying(_voice)) return 0.0f;
    for (const AudioSystem::VoiceState& state : system->Voices())
        if (state.voice == _voice) return state.position;
    return 0.0f;
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::ForgetEndedOneShots() {
    AudioSystem* system = System();
    std::erase_if(_oneShots, [&](const OneShot& shot) { return !system || !system->IsPlaying(shot.voice); });
}

}  // namespace engine
