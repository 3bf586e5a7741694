#pragma once

#include <memory>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioVoice.h"
#include "engine/Core/Component.h"

namespace engine {

class AudioSystem;

// A sound emitter on a scene object: plays its own clip (restartable, optionally looping) and
// any number of overlapping one-shots, all at the source's volume. Plays through the engine's
// AudioSystem; without one it keeps the same state, silently. Switching the object or the
// component off stops everything it plays.
class AudioSource : public Component {
public:
    // The clip Play() starts; a change takes effect at the next Play(). Default: none.
    std::shared_ptr<const AudioClip> clip;
    // Play() repeats the clip until stopped; read at Play(). Default: false.
    bool loop = false;

    // Loudness, 0..1. Default: 1.
    float volume() const { return _volume; }
    // Clamps to 0..1 and applies at once to the clip and every one-shot still playing.
    void SetVolume(float volume);

    // Starts `clip` from its beginning, replacing what Play() started before. Does nothing
    // while the source is not live or has no clip.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // True while the clip started by Play() sounds (one-shots do not count).
    bool IsPlaying() const;
    // Plays `oneShot` once at volume() x volumeScale (scale clamped to 0..1), overlapping
    // whatever the source already plays. Does nothing while the source is not live.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    // Number of one-shots of this source still sounding.
    int PlayingOneShots() const;
    // Seconds into the clip started by Play() (real time, wrapped when looping); 0 when stopped.
    float time() const;

    void OnDisable() override;

private:
    struct OneShot {
        AudioVoice voice;
        float scale;
    };

    AudioSystem* System() const;
    double RealNow() const;
    void ForgetEndedOneShots();

    float _volume = 1.0f;
    AudioVoice _voice;
    std::vector<OneShot> _oneShots;
    // Without an AudioSystem: what Play() started and when, on real time.
    std::shared_ptr<const AudioClip> _silentClip;
    bool _silentLoop = false;
    double _silentStart = 0.0;
};

}  // namespace engine
