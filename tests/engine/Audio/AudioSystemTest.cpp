/*
 * Tests the audio system's voice list, mostly on the headless twin, which moves voices on by the
 * real frame delta and needs no sound device. Play returns a handle that later calls use to
 * change, stop or query that voice; a voice that ends or is stopped leaves the list. Two tests
 * open a real mixer and skip themselves where none is available. Clips whose samples come from a
 * promise cover playback that begins before the sound has been made.
 */
#include <cstdlib>
#include <future>

#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "tests/engine/Audio/AudioFixture.h"

namespace engine::test {
namespace {

using AudioSystemTest = AudioTest;

TEST_F(AudioSystemTest, TheHeadlessTwinOpensNoDevice) {
    EXPECT_TRUE(audio.IsHeadless());
    EXPECT_EQ(audio.DriverName(), "headless");
}

TEST_F(AudioSystemTest, VoicesOverlapAndEachKeepsItsVolume) {
    auto beep = Tone("beep", 1.0f);
    // The same clip is played twice, so the handles have to identify voices, not clips.
    const AudioVoice a = audio.Play(beep, 0.5f, false);
    const AudioVoice b = audio.Play(beep, 2.0f, false);
    EXPECT_NE(a, b);
    ASSERT_EQ(audio.Voices().size(), 2u);
    EXPECT_FLOAT_EQ(audio.Voices()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(audio.Voices()[1].volume, 1.0f);  // clamped
    // Clamped at the lower end too, and only the voice named by the handle changes.
    audio.SetVolume(a, -1.0f);
    EXPECT_FLOAT_EQ(audio.Voices()[0].volume, 0.0f);
}

TEST_F(AudioSystemTest, AVoiceEndsWhenItsClipHasPlayedOutOnRealTime) {
    const AudioVoice voice = audio.Play(Tone("beep", 0.25f), 1.0f, false);
    // Three frames reach 0.1875 s of 0.25 s. The fourth lands exactly on the end, because sums of
    // 1/16 are exact in a float, and the voice is gone in that same frame.
    Step(3);
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_FLOAT_EQ(audio.Voices().at(0).position, 3 * kFrame);
    Step();
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(AudioSystemTest, ATimeScaleOfZeroDoesNotHoldVoicesBack) {
    Time::SetTimeScale(0.0f);
    const AudioVoice voice = audio.Play(Tone("beep", 0.25f), 1.0f, false);
    Step(4);
    EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(AudioSystemTest, ALoopingVoicePlaysOnAndWrapsItsPosition) {
    const AudioVoice voice = audio.Play(Tone("loop", 0.25f), 1.0f, true);
    // 5 / 16 = 0.3125 s, less one length of 0.25 s, leaves 0.0625 s, which is one frame.
    Step(5);
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_FLOAT_EQ(audio.Voices().at(0).position, kFrame);
    audio.Stop(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(AudioSystemTest, StoppingOneVoiceLeavesTheOthers) {
    auto beep = Tone("beep", 1.0f);
    const AudioVoice a = audio.Play(beep, 1.0f, false);
    const AudioVoice b = audio.Play(Tone("boop", 1.0f), 1.0f, false);
    audio.Stop(a);
    audio.Stop(a);  // twice is harmless
    // An empty handle names no voice, so stopping it must leave the second voice playing.
    audio.Stop(AudioVoice{});
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{"boop"});
    audio.StopAll();
    EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(AudioSystemTest, MissingOrEmptyClipsDoNotPlay) {
    EXPECT_FALSE(audio.Play(nullptr, 1.0f, false));
    // Looping is on here because a clip of length zero has no end to wrap from; it is refused with
    // an empty handle, which reads as false.
    EXPECT_FALSE(audio.Play(Tone("empty", 0.0f), 1.0f, true));
    EXPECT_TRUE(audio.Voices().empty());
}

// A real mixer: the sound card, or SDL's dummy driver when there is none.
TEST(AudioSystemDevice, OpensAMixerAndKeepsTheSameStateAsTheTwin) {
    Engine engine;
    AudioSystem& audio = engine.AddSystem(std::make_unique<AudioSystem>());
    // The system falls back to the twin when no mixer opens, so this decides whether there is a
    // device to test.
    if (audio.IsHeadless()) GTEST_SKIP() << "SDL audio is unavailable here, even with the dummy driver";
    EXPECT_NE(audio.DriverName(), "headless");

    std::vector<float> samples(44100, 0.1f);
    auto clip = std::make_shared<const AudioClip>("hum", 44100, 1, std::move(samples));
    const AudioVoice once = audio.Play(clip, 0.5f, false);
    const AudioVoice looped = audio.Play(clip, 0.5f, true);
    EXPECT_TRUE(audio.IsPlaying(once));
    EXPECT_TRUE(audio.IsPlaying(looped));
    audio.SetVolume(looped, 0.25f);
    // Index 1 is the looping voice, the second one started.
    EXPECT_FLOAT_EQ(audio.Voices().at(1).volume, 0.25f);
    audio.Stop(once);
    EXPECT_FALSE(audio.IsPlaying(once));
    EXPECT_TRUE(audio.IsPlaying(looped));

    // More voices than the mixer starts with: it adds channels.
    std::vector<AudioVoice> many;
    // They loop so that none can end before the check that follows.
    for (int i = 0; i < 40; ++i) many.push_back(audio.Play(clip, 0.1f, true));
    for (AudioVoice v : many) EXPECT_TRUE(audio.IsPlaying(v));

    // Only one mixer per process: a second system runs as the twin.
    AudioSystem second;
    EXPECT_TRUE(second.IsHeadless());
}

TEST_F(AudioSystemTest, TheHeadlessTwinPlaysAClipStillBeingMadeOnItsLength) {
    std::promise<std::vector<float>> samples;
    // 500 frames at 1000 per second last 0.5 s, or eight steps: halfway after four, ended by the
    // ninth.
    auto late = std::make_shared<const AudioClip>("late", 1000, 1, 500, samples.get_future().share());
    const AudioVoice voice = audio.Play(late, 1.0f, false);
    Step(4);
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_FLOAT_EQ(audio.Voices().at(0).position, 4 * kFrame);
    Step(5);
    EXPECT_FALSE(audio.IsPlaying(voice));
    // Delivered only after the voice has ended, so the playback above ran on the stated length
    // alone.
    samples.set_value(std::vector<float>(500, 0.0f));
}

// The music of a first start is still being rendered when it is played: its voice waits,
// silent at position 0, and is heard from its beginning once the samples are there.
TEST(AudioSystemDevice, AVoiceOfAClipStillBeingMadeStartsOnceItsSamplesAreThere) {
    Engine engine;
    AudioSystem& audio = engine.AddSystem(std::make_unique<AudioSystem>());
    if (audio.IsHeadless()) GTEST_SKIP() << "SDL audio is unavailable here, even with the dummy driver";
    std::promise<std::vector<float>> samples;
    auto late = std::make_shared<const AudioClip>("late", 44100, 1, 44100, samples.get_future().share());
    const AudioVoice music = audio.Play(late, 0.5f, true);
    // A second waiting voice, stopped before the samples exist, to show that a stop also works on
    // a voice that has not started.
    const AudioVoice dropped = audio.Play(late, 0.5f, false);
    // The handle is valid at once, although nothing can be heard yet.
    ASSERT_TRUE(music);
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 16.0f);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FLOAT_EQ(audio.Voices().at(0).position, 0.0f);
    // Set while the voice waits; the check after the start shows the volume was kept for it.
    audio.SetVolume(music, 0.25f);
    audio.Stop(dropped);  // never reaches the mixer

    samples.set_value(std::vector<float>(44100, 0.1f));
    // The waiting voice is started in a frame step, so one is needed after the delivery.
    engine.Step(1.0f / 16.0f);
    ASSERT_EQ(audio.Voices().size(), 1u);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FLOAT_EQ(audio.Voices().at(0).volume, 0.25f);
    EXPECT_FALSE(audio.IsPlaying(dropped));
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
}

}  // namespace
}  // namespace engine::test
