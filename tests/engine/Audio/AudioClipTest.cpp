/*
 * Checks how a clip counts frames, converts between float and 16-bit samples and takes samples
 * that arrive later, then how a clip is written out as WAV bytes. Samples are interleaved, so a
 * frame holds one sample per channel and length is frames divided by rate. The WAV test builds its
 * clip from 16-bit values and reads the header and data back at fixed byte offsets.
 */
#include <array>
#include <cstdint>
#include <cstring>
#include <future>

#include <gtest/gtest.h>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/WavEncoder.h"

namespace engine {
namespace {

TEST(AudioClip, LengthCountsFramesNotSamples) {
    // 8000 * 2 * 3 = 48000 samples are 24000 stereo frames, and 24000 / 8000 gives 3 s.
    const AudioClip stereo("s", 8000, 2, std::vector<float>(8000 * 2 * 3, 0.0f));
    EXPECT_EQ(stereo.Frames(), 24000u);
    EXPECT_FLOAT_EQ(stereo.Length(), 3.0f);
}

TEST(AudioClip, Int16SamplesRoundTripExactly) {
    const std::array<std::int16_t, 6> pcm = {0, 1, -1, 32767, -32768, 12345};
    const AudioClip clip("pcm", 22050, 2, pcm);
    // The scale is 32768, so -32768 maps to exactly -1 while 32767 stays just below 1; that is
    // what lets both ends come back unchanged.
    EXPECT_FLOAT_EQ(clip.Samples()[4], -1.0f);
    const std::vector<std::int16_t> back = clip.ToInt16();
    EXPECT_TRUE(std::equal(back.begin(), back.end(), pcm.begin(), pcm.end()));
}

TEST(AudioClip, FloatSamplesBeyondFullScaleClampWhenConverted) {
    const AudioClip clip("loud", 1000, 1, std::vector<float>{1.5f, -2.0f, 0.5f});
    // 1.5 * 32768 = 49152 is cut to 32767 and -65536 to -32768, where a plain cast could not hold
    // them; 0.5 gives 16384.
    EXPECT_EQ(clip.ToInt16(), (std::vector<std::int16_t>{32767, -32768, 16384}));
}

TEST(AudioClip, DropsATrailingPartialStereoFrame) {
    const AudioClip clip("odd", 1000, 2, std::vector<float>{0.1f, 0.2f, 0.3f});
    EXPECT_EQ(clip.Frames(), 1u);
    EXPECT_EQ(clip.Samples().size(), 2u);
}

TEST(AudioClip, RejectsMoreThanTwoChannelsAndZeroRate) {
    EXPECT_THROW(AudioClip("x", 1000, 3, std::vector<float>{}), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", 0, 1, std::vector<float>{}), std::invalid_argument);
}

TEST(AudioClip, AClipMadeBeforeItsSamplesHasItsLengthAtOnceAndItsSamplesOnceDelivered) {
    std::promise<std::vector<float>> samples;
    // The frame count is stated up front, so length is known before the samples are. The delivery
    // below has to match it: 1500 frames * 2 channels = 3000 samples.
    const AudioClip clip("late", 1000, 2, 1500, samples.get_future().share());
    EXPECT_FALSE(clip.Ready());
    EXPECT_EQ(clip.Frames(), 1500u);
    EXPECT_FLOAT_EQ(clip.Length(), 1.5f);
    samples.set_value(std::vector<float>(3000, 0.25f));
    EXPECT_TRUE(clip.Ready());
    EXPECT_EQ(clip.Samples(), std::vector<float>(3000, 0.25f));
    // 0.25 * 32768 = 8192, read at the last sample.
    EXPECT_EQ(clip.ToInt16().at(2999), 8192);
}

TEST(AudioClip, AClipWithItsSamplesIsReadyAndOneWithNoneComingIsRefused) {
    EXPECT_TRUE(AudioClip("now", 1000, 1, std::vector<float>(10, 0.0f)).Ready());
    // A default-made future has no promise behind it, so waiting on it could not succeed; the
    // constructor refuses it.
    EXPECT_THROW(AudioClip("never", 1000, 1, 10, std::shared_future<std::vector<float>>()), std::invalid_argument);
}

TEST(WavEncoder, WritesA16BitPcmHeaderAndLittleEndianData) {
    const std::array<std::int16_t, 4> pcm = {1, -2, 300, -32768};
    const std::vector<std::uint8_t> wav = WavEncoder::Encode(AudioClip("w", 22050, 2, pcm));
    // A 44-byte header, then four samples of two bytes.
    ASSERT_EQ(wav.size(), 44u + 8u);
    auto u32 = [&](std::size_t at) {
        // Each byte is widened before its shift, so the top one moves by 24 bits without
        // overflowing a signed int.
        return std::uint32_t(wav[at]) | std::uint32_t(wav[at + 1]) << 8 | std::uint32_t(wav[at + 2]) << 16 |
               std::uint32_t(wav[at + 3]) << 24;
    };
    auto u16 = [&](std::size_t at) { return std::uint16_t(wav[at] | wav[at + 1] << 8); };
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    // The RIFF size leaves out the first 8 bytes: 52 - 8 = 44.
    EXPECT_EQ(u32(4), 36u + 8u);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(u16(20), 1);       // PCM
    EXPECT_EQ(u16(22), 2);       // channels
    EXPECT_EQ(u32(24), 22050u);  // rate
    // Bytes per second: a frame is 2 channels * 2 bytes = 4 bytes, the value checked at offset 32.
    EXPECT_EQ(u32(28), 22050u * 4);
    EXPECT_EQ(u16(32), 4);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(u32(40), 8u);
    EXPECT_EQ(static_cast<std::int16_t>(u16(44)), 1);
    EXPECT_EQ(static_cast<std::int16_t>(u16(46)), -2);
    EXPECT_EQ(static_cast<std::int16_t>(u16(50)), -32768);
}

}  // namespace
}  // namespace engine
