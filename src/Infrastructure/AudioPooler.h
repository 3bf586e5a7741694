#pragma once

#include <memory>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "src/Infrastructure/Sound.h"
#include "src/Infrastructure/SoundType.h"

// The game's sound service: one source for the music, one for every sound effect. Plays
// effects by type, fades the music out and back in around a change of clip, and sets both
// volumes. It owns neither source nor any clip; the scene does.
class AudioPooler : public engine::Component {
public:
    // Scene data, never written by code.
    // Music: the volume step of the fade, applied once per wait; must be greater than 0.
    float _changeMusicSpeed = 0.02f;
    engine::Ref<engine::AudioSource> _musicSource;         // plays the music; its volume is the music volume
    std::shared_ptr<const engine::AudioClip> _gameplayMusic;  // the music of play
    // Sounds: plays every effect; its volume is the effect volume.
    engine::Ref<engine::AudioSource> _soundSource;
    std::vector<Sound> _sounds;  // the sound table; the first entry of a type wins

    // Plays the first clip of the table with this type once, overlapping other effects.
    void PlaySound(SoundType soundType);
    // Stops the fade in progress, if any, and fades over to the gameplay music.
    void PlayGameplayMusic();
    // Sets the fade-in target, then the music volume, at once.
    void ChangeMusicVolume(float volume);
    // Sets the effect volume.
    void ChangeSoundsVolume(float volume);

private:
    // Fades the music out, switches to `clip` from its beginning, and fades back in, on scaled time.
    engine::Routine ChangeMusic(std::shared_ptr<const engine::AudioClip> clip);

    float _maxMusicVolume = 1.0f;  // what the fade-in rises to: the last music volume set
};
