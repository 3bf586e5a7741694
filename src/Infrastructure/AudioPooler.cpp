#include "src/Infrastructure/AudioPooler.h"

#include <string>

#include "engine/Log/Log.h"

namespace {
// Wait between two fade steps (scaled s).
constexpr float kFadeStepSeconds = 0.01f;
}  // namespace

void AudioPooler::PlaySound(SoundType soundType) {
    for (const Sound& sound : _sounds) {
        if (sound.soundType != soundType) continue;
        if (_soundSource) _soundSource->PlayOneShot(sound.clip);
        return;
    }
    engine::Log::Warning("AudioPooler: no sound for type " + std::to_string(static_cast<int>(soundType)));
}

void AudioPooler::PlayGameplayMusic() {
    // The only sequences the pooler runs are fades: the one in progress stops where it stands.
    StopAllRoutines();
    StartRoutine(ChangeMusic(_gameplayMusic));
}

engine::Routine AudioPooler::ChangeMusic(std::shared_ptr<const engine::AudioClip> clip) {
    // Every test reads the volume back from the source, so outside changes count at once.
    while (_musicSource && _musicSource->volume() > 0.0f) {
        co_await engine::WaitForSeconds(kFadeStepSeconds);
        if (!_musicSource) co_return;
        _musicSource->SetVolume(_musicSource->volume() - _changeMusicSpeed);
    }
    if (!_musicSource) co_return;

    _musicSource->Stop();
    _musicSource->clip = std::move(clip);
    _musicSource->Play();

    while (_musicSource && _musicSource->volume() < _maxMusicVolume) {
        co_await engine::WaitForSeconds(kFadeStepSeconds);
        if (!_musicSource) co_return;
        _musicSource->SetVolume(_musicSource->volume() + _changeMusicSpeed);
    }
}

void AudioPooler::ChangeMusicVolume(float volume) {
    _maxMusicVolume = volume;
    if (_musicSource) _musicSource->SetVolume(volume);
}

void AudioPooler::ChangeSoundsVolume(float volume) {
    if (_soundSource) _soundSource->SetVolume(volume);
}
