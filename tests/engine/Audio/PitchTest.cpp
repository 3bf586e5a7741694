/*
 * Checks the conversion of text to a frequency, from either a note name or a plain number in Hz,
 * and the semitone arithmetic behind it.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Audio/Pitch.h"

namespace engine {
namespace {

TEST(Pitch, ParsesNoteNamesAndFrequencies) {
    struct Case {
        const char* text;
        float hz;
    };
    // C4 lies nine semitones below A4: 440 * 2^(-9/12) = 261.63. Cb4 equals B3, since a flat can
    // cross into the octave below.
    const Case cases[] = {
        {"A4", 440.0f},    {"a4", 440.0f},     {"C4", 261.6256f}, {"C#4", 277.1826f}, {"Db4", 277.1826f},
        {"B3", 246.9417f}, {"Cb4", 246.9417f}, {"A0", 27.5f},     {"C-1", 8.175799f}, {"E6", 1318.51f},
        {"523.25", 523.25f}, {"20000", 20000.0f},
    };
    for (const Case& c : cases) {
        const std::optional<float> hz = Pitch::Parse(c.text);
        ASSERT_TRUE(hz) << c.text;
        // The tolerance is relative, so low and high notes are held to the same accuracy.
        EXPECT_NEAR(*hz, c.hz, c.hz * 1e-4f) << c.text;
    }
}

TEST(Pitch, RejectsTextThatIsNeitherANoteNorAPositiveNumber) {
    // The last entry's octave fits a 32-bit int, but twelve times it does not, so it has to be
    // refused without overflowing.
    for (const char* text : {"", "H4", "C", "C#", "C4x", "0", "-5", "4A", "abc", "C-2", "A10",
                             "C0000000000001274933460"})
        EXPECT_FALSE(Pitch::Parse(text)) << '"' << text << '"';
}

TEST(Pitch, TransposesByTwelveSemitonesPerOctave) {
    EXPECT_FLOAT_EQ(Pitch::Transpose(440.0f, 12.0f), 880.0f);
    EXPECT_FLOAT_EQ(Pitch::Transpose(440.0f, -24.0f), 110.0f);
    EXPECT_FLOAT_EQ(Pitch::FromMidi(69.0f), 440.0f);
}

}  // namespace
}  // namespace engine
