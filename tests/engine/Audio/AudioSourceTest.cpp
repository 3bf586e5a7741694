/*
 * Tests a source component through the voices it starts in the headless audio system, and once in
 * an engine that has no audio system. A source has one clip voice, which Play restarts, and any
 * number of one-shot voices beside it; its own volume scales them all. Tests set the clip, start
 * playback, step frames of 1/16 s and read both the source's state and the system's voice list.
 * The frame length makes a 0.25 s clip last exactly four steps.
 */
#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "tests/engine/Audio/AudioFixture.h"

namespace engine::test {
namespace {

using AudioSourceTest = AudioTest;

TEST_F(AudioSourceTest, VolumeIsClampedWhenSetAndReadsBackClamped) {
    AudioSource& source = AddSource();
    struct Case {
        float set, read;
    };
    // Covers a value inside the range, one beyond each end and both limits themselves.
    for (Case c : {Case{0.5f, 0.5f}, Case{1.5f, 1.0f}, Case{-0.25f, 0.0f}, Case{1.0f, 1.0f}, Case{0.0f, 0.0f}}) {
        source.SetVolume(c.set);
        EXPECT_FLOAT_EQ(source.volume(), c.read) << c.set;
    }
}

TEST_F(AudioSourceTest, PlayRestartsTheClipFromTheBeginning) {
    AudioSource& source = AddSource();
    source.clip = Tone("music", 2.0f);
    source.Play();
    Step(4);
    // Four frames are 0.25 s into a 2 s clip, so the zero read after the second Play comes from
    // the restart and not from the clip ending.
    EXPECT_FLOAT_EQ(source.time(), 4 * kFrame);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    // One entry, not two: the restart replaces the running voice instead of adding another.
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{"music"});
}

TEST_F(AudioSourceTest, ANewClipPlaysFromItsBeginningAtTheNextPlay) {
    AudioSource& source = AddSource();
    source.clip = Tone("first", 2.0f);
    source.Play();
    Step(2);
    // Assigning the clip leaves the running voice alone; the voice keeps the clip it was started
    // with until Play replaces it.
    source.clip = Tone("second", 2.0f);
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{"first"});
    source.Play();
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{"second"});
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, AClipEndsUnlessItLoops) {
    AudioSource& once = AddSource("Once");
    AudioSource& looped = AddSource("Looped");
    once.clip = looped.clip = Tone("beep", 0.25f);
    looped.loop = true;
    once.Play();
    looped.Play();
    // Eight frames are 0.5 s, twice the clip's length, so the looping source has passed its end
    // and gone on.
    Step(8);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(looped.IsPlaying());
    looped.Stop();
    EXPECT_FALSE(looped.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheClip) {
    AudioSource& source = AddSource();
    source.clip = Tone("music", 2.0f);
    source.SetVolume(0.5f);
    source.Play();
    auto hit = Tone("hit", 0.25f);
    source.PlayOneShot(hit);
    source.PlayOneShot(hit, 0.5f);
    EXPECT_EQ(PlayingClips(), (std::vector<std::string>{"music", "hit", "hit"}));
    EXPECT_EQ(source.PlayingOneShots(), 2);
    // Voices are listed in starting order, so 1 and 2 are the hits. Each gets source volume times
    // its own scale: 0.5 * 1 = 0.5 and 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(audio.Voices()[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(audio.Voices()[2].volume, 0.25f);
    EXPECT_TRUE(source.IsPlaying());
    // 0.25 s ends both hits, while the 2 s clip plays on.
    Step(4);
    EXPECT_EQ(source.PlayingOneShots(), 0);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, AOneShotLeavesTheClipStateAlone) {
    AudioSource& source = AddSource();
    source.PlayOneShot(Tone("hit", 0.25f));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PlayingOneShots(), 1);
}

TEST_F(AudioSourceTest, AVolumeChangeReachesEverythingAlreadyPlaying) {
    AudioSource& source = AddSource();
    source.clip = Tone("music", 2.0f);
    source.Play();
    source.PlayOneShot(Tone("hit", 1.0f), 0.5f);
    source.SetVolume(0.4f);
    ASSERT_EQ(audio.Voices().size(), 2u);
    EXPECT_FLOAT_EQ(audio.Voices()[0].volume, 0.4f);
    // The one-shot keeps its own scale of 0.5, so the new source volume gives 0.4 * 0.5 = 0.2
    // rather than replacing it with 0.4.
    EXPECT_FLOAT_EQ(audio.Voices()[1].volume, 0.2f);
}

TEST_F(AudioSourceTest, SwitchingTheObjectOffStopsEverythingAndAnInactiveSourceStaysSilent) {
    AudioSource& source = AddSource();
    source.clip = Tone("music", 2.0f);
    // Looping and a one-shot longer than the test rule out that anything ended by itself.
    source.loop = true;
    source.Play();
    source.PlayOneShot(Tone("hit", 1.0f));
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(audio.Voices().empty());

    // Calls made while the object is inactive are dropped, not kept for later, which the check
    // after switching it on again confirms.
    source.Play();
    source.PlayOneShot(Tone("hit", 1.0f));
    EXPECT_TRUE(audio.Voices().empty());
    source.gameObject().SetActive(true);
    EXPECT_FALSE(source.IsPlaying());  // nothing resumes by itself
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheComponentStopsIt) {
    AudioSource& disabled = AddSource("Disabled");
    AudioSource& destroyed = AddSource("Destroyed");
    disabled.clip = destroyed.clip = Tone("music", 2.0f);
    disabled.Play();
    destroyed.Play();
    disabled.SetEnabled(false);
    engine.scene().Destroy(destroyed.gameObject());
    // One frame is far shorter than the 2 s clips, so the empty list is due to the disabling and
    // the destruction.
    Step();
    EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(AudioSourceTest, PlaybackGoesOnAtATimeScaleOfZero) {
    AudioSource& source = AddSource();
    source.clip = Tone("beep", 0.25f);
    // Scaled time stands still from here on, so the progress measured below can come only from the
    // real frame delta.
    Time::SetTimeScale(0.0f);
    source.Play();
    source.PlayOneShot(Tone("hit", 0.25f));
    Step(2);
    EXPECT_FLOAT_EQ(source.time(), 2 * kFrame);
    Step(2);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PlayingOneShots(), 0);
}

TEST_F(AudioSourceTest, PlayWithoutAClipPlaysNothing) {
    AudioSource& source = AddSource();
    source.Play();
    // A null one-shot is accepted and ignored, like Play with no clip set.
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(audio.Voices().empty());
}

// Without an AudioSystem the source keeps its own state, silently.
TEST(AudioSourceWithoutSystem, KeepsPlayingStateOnRealTime) {
    Engine engine;
    AudioSource& source = engine.scene().CreateObject("Source").AddComponent<AudioSource>();
    // 250 samples at 1000 per second last 0.25 s: still playing after three frames of 1/16 s,
    // ended after the fourth.
    source.clip = std::make_shared<const AudioClip>("beep", 1000, 1, std::vector<float>(250, 0.0f));
    source.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    source.Play();
    // With no system to hand the one-shot to, the call has to pass without effect on the clip
    // state.
    source.PlayOneShot(source.clip);
    EXPECT_TRUE(source.IsPlaying());
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 16.0f);
    EXPECT_TRUE(source.IsPlaying());
    engine.Step(1.0f / 16.0f);
    EXPECT_FALSE(source.IsPlaying());
    source.loop = true;
    source.Play();
    // Two full clip lengths, so the source has to wrap its own position to be still playing.
    for (int i = 0; i < 8; ++i) engine.Step(1.0f / 16.0f);
    EXPECT_TRUE(source.IsPlaying());
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace engine::test
