#include "engine/Audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio/SdlMixer/MixerDevice.h"
#include "engine/Core/Engine.h"

namespace engine {

AudioSystem::AudioSystem(bool headless) {
    if (!headless) _device = MixerDevice::Open();
}

AudioSystem::~AudioSystem() {
    StopAll();
    _device.reset();
}

std::string AudioSystem::DriverName() const { return _device ? _device->DriverName() : "headless"; }

AudioVoice AudioSystem::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->Frames() == 0) return {};
    volume = std::clamp(volume, 0.0f, 1.0f);
    // The mixer would wait for samples still being made: the voice waits for them instead.
    const bool waiting = _device && !clip->Ready();
    int channel = -1;
    if (_device && !waiting) {
        channel = _device->Play(clip, volume, loop);
        if (channel < 0) return {};
        Own(channel, _nextId);
    }
    const AudioVoice voice{_nextId++};
    _voices.push_back(Voice{voice, std::move(clip), volume, loop, _clock, channel, waiting});
    return voice;
}

void AudioSystem::Own(int channel, std::uint64_t voiceId) {
    if (static_cast<std::size_t>(channel) >= _channelOwner.size()) _channelOwner.resize(channel + 1, 0);
    _channelOwner[channel] = voiceId;
}

void AudioSystem::StartReadyVoices() {
    for (auto it = _voices.begin(); it != _voices.end();) {
        if (!it->waiting || !it->clip->Ready()) {
            ++it;
            continue;
        }
        const int channel = _device->Play(it->clip, it->volume, it->loop);
        if (channel < 0) {
            it = _voices.erase(it);
            continue;
        }
        Own(channel, it->voice.id);
        it->channel = channel;
        it->waiting = false;
        it->startedAt = _clock;
        ++it;
    }
}

const AudioSystem::Voice* AudioSystem::Find(AudioVoice voice) const {
    if (!voice) return nullptr;
    auto it = std::find_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.voice == voice; });
    return it == _voices.end() ? nullptr : &*it;
}

bool AudioSystem::Alive(const Voice& voice) const {
    if (voice.waiting) return true;
    if (_device) {
        // The channel may have finished and been handed to a newer voice.
        return _channelOwner[voice.channel] == voice.voice.id && _device->Playing(voice.channel);
    }
    return voice.loop || _clock - voice.startedAt < static_cast<double>(voice.clip->Length());
}

float AudioSystem::Position(const Voice& voice) const {
    if (voice.waiting) return 0.0f;
    const double elapsed = _clock - voice.startedAt;
    if (!voice.loop) return static_cast<float>(elapsed);
    return static_cast<float>(std::fmod(elapsed, static_cast<double>(voice.clip->Length())));
}

void AudioSystem::Halt(const Voice& voice) {
    if (_device && !voice.waiting && _channelOwner[voice.channel] == voice.voice.id) {
        _device->Halt(voice.channel);
        _channelOwner[voice.channel] = 0;
    }
}

void AudioSystem::Stop(AudioVoice voice) {
    auto it = std::find_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.voice == voice; });
    if (it == _voices.end()) return;
    Halt(*it);
    _voices.erase(it);
}

void AudioSystem::StopAll() {
    for (const Voice& v : _voices) Halt(v);
    _voices.clear();
}

void AudioSystem::SetVolume(AudioVoice voice, float volume) {
    auto it = std::find_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.voice == voice; });
    if (it == _voices.end() || !Alive(*it)) return;
    it->volume = std::clamp(volume, 0.0f, 1.0f);
    if (_device && !it->waiting) _device->SetVolume(it->channel, it->volume);
}

bool AudioSystem::IsPlaying(AudioVoice voice) const {
    const Voice* v = Find(voice);
    return v && Alive(*v);
}

std::vector<AudioSystem::VoiceState> AudioSystem::Voices() const {
    std::vector<VoiceState> result;
    for (const Voice& v : _voices)
        if (Alive(v)) result.push_back(VoiceState{v.voice, v.clip, v.volume, v.loop, Position(v)});
    return result;
}

void AudioSystem::OnInput(Engine& engine) {
    _clock = engine.time().unscaledTime;
    if (_device) StartReadyVoices();
}

void AudioSystem::OnFrameEnd(Engine& engine) {
    _clock = engine.time().unscaledTime;
    if (_device) StartReadyVoices();
    std::erase_if(_voices, [&](const Voice& v) { return !Alive(v); });
    if (_device) _device->ForgetUnusedClips();
}

}  // namespace engine
