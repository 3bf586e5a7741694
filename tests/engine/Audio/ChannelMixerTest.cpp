/*
 * Checks the software mixer sample by sample: tests start clips on its channels, mix a few frames
 * into a silent buffer and compare the interleaved stereo output. Play takes a volume, a loop flag
 * and the largest number of channels the mixer may grow to, and returns a channel index or -1.
 * Ended clips are collected until they are taken.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/ChannelMixer.h"

namespace engine {
namespace {

// Mixer and clips share this rate unless a test says otherwise, so one clip frame gives one output
// frame without interpolation.
constexpr int kRate = 1000;

std::shared_ptr<const AudioClip> Clip(std::vector<float> samples, int rate = kRate, int channels = 1) {
    return std::make_shared<const AudioClip>("clip", rate, channels, std::move(samples));
}

// `frames` stereo frames mixed from silence.
std::vector<float> Mix(ChannelMixer& mixer, int frames) {
    // Two floats per frame, left then right, while MixInto counts in frames.
    std::vector<float> out(static_cast<std::size_t>(2 * frames), 0.0f);
    mixer.MixInto(out.data(), frames);
    return out;
}

TEST(ChannelMixer, AMonoClipIsHeardOnBothSidesAtItsVolumeUntilItEnds) {
    ChannelMixer mixer(kRate, 4);
    const int channel = mixer.Play(Clip({0.5f, 0.5f, 0.5f}), 0.5f, false, 8);
    // 0.5 * 0.5 = 0.25 on both sides for three frames; the fourth lies past the end and stays
    // silent.
    EXPECT_EQ(Mix(mixer, 4), (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.0f, 0.0f}));
    EXPECT_FALSE(mixer.Playing(channel));
    EXPECT_EQ(mixer.TakeEndedClips().size(), 1u);
}

TEST(ChannelMixer, AStereoClipKeepsItsSidesAndASlowerRateIsInterpolated) {
    ChannelMixer mixer(kRate, 1);
    mixer.Play(Clip({0.2f, -0.2f, 0.4f, -0.4f}, kRate, 2), 1.0f, false, 1);
    EXPECT_EQ(Mix(mixer, 2), (std::vector<float>{0.2f, -0.2f, 0.4f, -0.4f}));

    ChannelMixer slow(kRate, 1);
    // At half the mixer's rate each output frame moves half a clip frame: positions 0, 0.5, 1, 1.5
    // and 2 give 0, 0.5, 1, 0.5 and 0.
    slow.Play(Clip({0.0f, 1.0f, 0.0f}, kRate / 2), 1.0f, false, 1);
    const std::vector<float> out = Mix(slow, 6);
    // Even indices are the left side.
    const std::vector<float> left{out[0], out[2], out[4], out[6], out[8], out[10]};
    EXPECT_EQ(left, (std::vector<float>{0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.0f}));
}

TEST(ChannelMixer, ALoopingClipWrapsAroundAndPlaysOn) {
    ChannelMixer mixer(kRate, 1);
    const int channel = mixer.Play(Clip({0.1f, 0.3f}), 1.0f, true, 1);
    // Five frames from a two-frame clip wrap twice and stop in the middle of the third pass.
    const std::vector<float> out = Mix(mixer, 5);
    EXPECT_EQ((std::vector<float>{out[0], out[2], out[4], out[6], out[8]}),
              (std::vector<float>{0.1f, 0.3f, 0.1f, 0.3f, 0.1f}));
    EXPECT_TRUE(mixer.Playing(channel));
    EXPECT_TRUE(mixer.TakeEndedClips().empty());
}

TEST(ChannelMixer, ChannelsAddUpAndTheSumIsClampedToFullScale) {
    ChannelMixer mixer(kRate, 1);
    mixer.Play(Clip({0.25f, 0.75f}), 1.0f, false, 4);
    mixer.Play(Clip({0.25f, 0.75f}), 1.0f, false, 4);  // a second channel is added
    EXPECT_EQ(mixer.Channels(), 2);
    // 0.25 + 0.25 = 0.5 passes as it is; 0.75 + 0.75 = 1.5 is cut to 1.
    EXPECT_EQ(Mix(mixer, 2), (std::vector<float>{0.5f, 0.5f, 1.0f, 1.0f}));
}

TEST(ChannelMixer, AHaltedChannelFallsSilentAndFreesItsPlaceAndVolumesChangeAtOnce) {
    ChannelMixer mixer(kRate, 2);
    const int loud = mixer.Play(Clip({1.0f, 1.0f}), 1.0f, true, 2);
    const int quiet = mixer.Play(Clip({1.0f, 1.0f}), 1.0f, true, 2);
    EXPECT_EQ(mixer.Play(Clip({1.0f}), 1.0f, false, 2), -1);  // none free, none may be added
    mixer.SetVolume(quiet, 0.25f);
    mixer.Halt(loud);
    EXPECT_FALSE(mixer.Playing(loud));
    // Only the quiet channel is left: 1 * 0.25. The halted one adds nothing, even though its clip
    // loops.
    EXPECT_EQ(Mix(mixer, 1), (std::vector<float>{0.25f, 0.25f}));
    EXPECT_EQ(mixer.Play(Clip({0.5f}), 1.0f, false, 2), loud);  // the halted channel is reused
    mixer.Halt(7);  // not a channel: ignored
    EXPECT_FALSE(mixer.Playing(-1));
}

}  // namespace
}  // namespace engine
