#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "src/Infrastructure/AudioPooler.h"
#include "tests/engine/Audio/AudioFixture.h"

namespace {

// A pooler with its two sources, fading by a quarter per step so the volumes stay exact. Each
// frame is longer than the fade's wait, so the fade takes one step per frame.
class AudioPoolerTest : public engine::test::AudioTest {
protected:
    void SetUp() override {
        engine::GameObject& root = engine.scene().CreateObject("AudioPooler");
        music = &engine.scene().CreateObject("Music", &root.transform()).AddComponent<engine::AudioSource>();
        sounds = &engine.scene().CreateObject("Sounds", &root.transform()).AddComponent<engine::AudioSource>();
        music->loop = true;
        pooler = &root.AddComponent<AudioPooler>();
        pooler->_changeMusicSpeed = 0.25f;
        pooler->_musicSource = music;
        pooler->_soundSource = sounds;
        pooler->_gameplayMusic = Tone("gameplay", 30.0f);
        pooler->_sounds = {{jump, SoundType::Jump}, {hit, SoundType::Hit}, {otherJump, SoundType::Jump}};
    }

    // Starts the menu music at full volume, as if it had been playing for a while.
    void PlayMenuMusic() {
        music->clip = Tone("menu", 30.0f);
        music->Play();
        Step(4);
    }

    // The music volume after each of `frames` frames.
    std::vector<float> Trace(int frames) {
        std::vector<float> volumes;
        for (int i = 0; i < frames; ++i) {
            Step();
            volumes.push_back(music->volume());
        }
        return volumes;
    }

    std::string MusicClip() const { return music->clip ? music->clip->Name() : "none"; }

    // True when no fade moves the volume any more.
    bool FadeHasEnded() {
        const float before = music->volume();
        music->SetVolume(0.5f);
        Step(2);
        const bool still = music->volume() == 0.5f;
        music->SetVolume(before);
        return still;
    }

    std::shared_ptr<const engine::AudioClip> jump = Tone("jump", 0.25f);
    std::shared_ptr<const engine::AudioClip> hit = Tone("hit", 0.25f);
    std::shared_ptr<const engine::AudioClip> otherJump = Tone("jump-2", 0.25f);
    engine::AudioSource* music = nullptr;
    engine::AudioSource* sounds = nullptr;
    AudioPooler* pooler = nullptr;
};

TEST_F(AudioPoolerTest, PlaySoundPlaysTheFirstClipOfItsTypeOnceOnTheSoundSource) {
    sounds->SetVolume(0.5f);
    pooler->PlaySound(SoundType::Jump);
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{"jump"});
    EXPECT_FLOAT_EQ(audio.Voices()[0].volume, 0.5f);
    EXPECT_FALSE(audio.Voices()[0].loop);
    EXPECT_EQ(sounds->PlayingOneShots(), 1);
    Step(4);
    EXPECT_TRUE(PlayingClips().empty());
}

TEST_F(AudioPoolerTest, EffectsPlayedInTheSameFrameOverlapEachOtherAndTheMusic) {
    PlayMenuMusic();
    pooler->PlaySound(SoundType::Hit);
    pooler->PlaySound(SoundType::Hit);
    pooler->PlaySound(SoundType::Jump);
    EXPECT_EQ(PlayingClips(), (std::vector<std::string>{"menu", "hit", "hit", "jump"}));
}

TEST_F(AudioPoolerTest, ATypeWithoutAnEntryPlaysNothing) {
    pooler->PlaySound(SoundType::Teleport);
    EXPECT_TRUE(PlayingClips().empty());
}

TEST_F(AudioPoolerTest, AnEffectPlaysOutWhileTheTimeScaleIsZero) {
    engine::Time::SetTimeScale(0.0f);
    pooler->PlaySound(SoundType::Hit);
    Step(3);
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{"hit"});
    Step();
    EXPECT_TRUE(PlayingClips().empty());
}

TEST_F(AudioPoolerTest, VolumeChangesApplyAtOnceAndClampToTheSourceRange) {
    struct Case {
        float given, heard;
    };
    PlayMenuMusic();
    pooler->PlaySound(SoundType::Hit);
    for (Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-0.5f, 0.0f}}) {
        pooler->ChangeMusicVolume(c.given);
        pooler->ChangeSoundsVolume(c.given);
        EXPECT_FLOAT_EQ(music->volume(), c.heard) << c.given;
        EXPECT_FLOAT_EQ(sounds->volume(), c.heard) << c.given;
        ASSERT_EQ(audio.Voices().size(), 2u);
        EXPECT_FLOAT_EQ(audio.Voices()[0].volume, c.heard) << c.given;
        EXPECT_FLOAT_EQ(audio.Voices()[1].volume, c.heard) << c.given;
    }
}

// One fade from a given start, traced frame by frame.
struct FadeCase {
    const char* name;
    float startVolume;                 // the music source's volume before the fade
    std::optional<float> musicVolume;  // a ChangeMusicVolume call before the fade, if any
    bool switchesAtOnce;               // the clip changes inside PlayGameplayMusic itself
    int switchFrame;                   // otherwise, the frame after which it has changed
    std::vector<float> trace;          // the volume after each frame, until the fade ends
};

class AudioPoolerFadeTest : public AudioPoolerTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(AudioPoolerFadeTest, FadesOutSwitchesToTheGameplayClipAndFadesBackIn) {
    const FadeCase& c = GetParam();
    PlayMenuMusic();
    music->SetVolume(c.startVolume);
    if (c.musicVolume) pooler->ChangeMusicVolume(*c.musicVolume);
    const float volumeBefore = music->volume();
    EXPECT_GT(music->time(), 0.0f);

    pooler->PlayGameplayMusic();
    // The first step waits, so nothing moves inside the call.
    EXPECT_FLOAT_EQ(music->volume(), volumeBefore);
    EXPECT_EQ(MusicClip(), c.switchesAtOnce ? "gameplay" : "menu");
    if (c.switchesAtOnce) {
        EXPECT_FLOAT_EQ(music->time(), 0.0f);
    }

    for (std::size_t frame = 1; frame <= c.trace.size(); ++frame) {
        Step();
        EXPECT_NEAR(music->volume(), c.trace[frame - 1], 1e-6f) << "frame " << frame;
        const bool switched = c.switchesAtOnce || static_cast<int>(frame) >= c.switchFrame;
        EXPECT_EQ(MusicClip(), switched ? "gameplay" : "menu") << "frame " << frame;
        if (!c.switchesAtOnce && static_cast<int>(frame) == c.switchFrame) {
            EXPECT_FLOAT_EQ(music->time(), 0.0f) << "the gameplay clip starts from its beginning";
        }
    }
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(FadeHasEnded());
}

INSTANTIATE_TEST_SUITE_P(
    Fades, AudioPoolerFadeTest,
    ::testing::Values(
        FadeCase{"FromFullVolume", 1.0f, std::nullopt, false, 4, {0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        // Whole steps: the last step down ends below 0, where the source holds it at 0.
        FadeCase{"InWholeSteps", 0.6f, std::nullopt, false, 3, {0.35f, 0.1f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        // The last step up may pass the target.
        FadeCase{"PastTheTarget", 1.0f, 0.6f, false, 3, {0.35f, 0.1f, 0.0f, 0.25f, 0.5f, 0.75f}},
        FadeCase{"FromSilenceWithoutAWait", 0.0f, std::nullopt, true, 0, {0.25f, 0.5f, 0.75f, 1.0f}},
        // Music slider at 0: the new clip plays silently and the fade ends at the switch.
        FadeCase{"ToATargetOfZero", 1.0f, 0.0f, true, 0, {}}),
    [](const ::testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

TEST_F(AudioPoolerTest, PlayingTheGameplayMusicAgainRestartsItWithAFullFade) {
    pooler->PlayGameplayMusic();  // from the scene's own start: menu clip not playing, volume 1
    Trace(8);
    ASSERT_TRUE(FadeHasEnded());
    Step(8);
    ASSERT_FLOAT_EQ(music->time(), 14 * kFrame);

    pooler->PlayGameplayMusic();
    EXPECT_EQ(Trace(8), (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_FLOAT_EQ(music->time(), 4 * kFrame);
    EXPECT_EQ(MusicClip(), "gameplay");
}

TEST_F(AudioPoolerTest, RestartingDuringTheFadeInGoesBackDownFromWhereItStands) {
    PlayMenuMusic();
    pooler->PlayGameplayMusic();
    EXPECT_EQ(Trace(6), (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f}));

    pooler->PlayGameplayMusic();
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
    EXPECT_EQ(Trace(1), std::vector<float>{0.25f});
    EXPECT_GT(music->time(), 0.0f);
    EXPECT_EQ(Trace(1), std::vector<float>{0.0f});
    EXPECT_FLOAT_EQ(music->time(), 0.0f);  // restarted from its beginning
    EXPECT_EQ(Trace(4), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_TRUE(FadeHasEnded());
}

TEST_F(AudioPoolerTest, AMusicVolumeChangeDuringTheFadeOutJumpsAndTheFadeOutGoesOnFromThere) {
    PlayMenuMusic();
    pooler->PlayGameplayMusic();
    Trace(2);
    pooler->ChangeMusicVolume(0.75f);
    EXPECT_FLOAT_EQ(music->volume(), 0.75f);
    EXPECT_EQ(Trace(6), (std::vector<float>{0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f}));
    EXPECT_TRUE(FadeHasEnded());
}

TEST_F(AudioPoolerTest, AMusicVolumeChangeDuringTheFadeInJumpsAndOnlyTheStepUnderWayFollows) {
    struct Case {
        float newVolume;
        std::vector<float> rest;  // volumes after the change, until the fade ends
    };
    // The volume jumps to the new target, so only the step already under way is left.
    const Case cases[] = {
        {0.75f, {1.0f}},  // the step passes the new target
        {0.25f, {0.5f}},  // a target below where the fade stood
    };
    for (const Case& c : cases) {
        PlayMenuMusic();
        pooler->ChangeMusicVolume(1.0f);
        pooler->PlayGameplayMusic();
        Trace(6);  // fading in, at 0.5
        pooler->ChangeMusicVolume(c.newVolume);
        EXPECT_FLOAT_EQ(music->volume(), c.newVolume);
        EXPECT_EQ(Trace(static_cast<int>(c.rest.size())), c.rest) << c.newVolume;
        EXPECT_TRUE(FadeHasEnded()) << c.newVolume;
    }
}

TEST_F(AudioPoolerTest, ATimeScaleOfZeroHoldsTheFadeUntilTimeRunsAgain) {
    PlayMenuMusic();
    pooler->PlayGameplayMusic();
    Trace(2);
    engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(Trace(10), std::vector<float>(10, 0.5f));
    EXPECT_EQ(MusicClip(), "menu");
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(Trace(6), (std::vector<float>{0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
}

}  // namespace
