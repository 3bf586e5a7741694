/*
 * Renders small recipes and judges the samples that come out, with pitch measured by counting zero
 * crossings and loudness by the highest absolute sample. Most tests start from a one-note recipe
 * with a flat envelope and change just the settings under test, so a difference in the clip can be
 * traced to them.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Audio/Synth.h"

namespace engine {
namespace {

// Samples per second. Low enough to keep renders short, yet the highest tone measured here, 800
// Hz, still gets ten samples per cycle.
constexpr int kRate = 8000;

// The envelope has no attack, decay or release and full sustain, so the clip shows the bare
// waveform at full level. An endHz of 0 means the pitch stays at hz.
SynthRecipe OneNote(Waveform waveform, float hz, float length, float endHz = 0.0f) {
    SynthRecipe recipe;
    recipe.name = "note";
    recipe.sampleRate = kRate;
    SynthLayer layer;
    layer.waveform = waveform;
    layer.envelope = Envelope{0.0f, 0.0f, 1.0f, 0.0f};
    layer.notes.push_back(SynthNote{0.0f, length, hz, endHz, 1.0f});
    recipe.layers.push_back(layer);
    return recipe;
}

// Upward zero crossings per second over [from, to) seconds: the pitch of a plain tone.
float Pitch(const AudioClip& clip, float from, float to) {
    // Sample positions are used as frame positions, so the result is right for one-channel clips
    // only.
    const auto& s = clip.Samples();
    const auto a = static_cast<std::size_t>(from * clip.SampleRate());
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * clip.SampleRate()));
    int crossings = 0;
    // Starts one past the window's first sample because each step looks back at s[i - 1]. Over a
    // 0.1 s window one crossing counts for 10 Hz, which is why short windows need wide tolerances.
    for (std::size_t i = a + 1; i < b; ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++crossings;
    return static_cast<float>(crossings) / (to - from);
}

float Peak(const AudioClip& clip) {
    float peak = 0.0f;
    for (float s : clip.Samples()) peak = std::max(peak, std::abs(s));
    return peak;
}

TEST(Synth, EnvelopeRisesDecaysHoldsAndReleases) {
    const Envelope e{0.1f, 0.2f, 0.5f, 0.4f};
    struct Case {
        float t, held, level;
    };
    // At 0.2 s the decay from 1 to 0.5 is half done, giving 0.75. At 1.2 s the note was let go 0.2
    // s ago, half of the release, so 0.5 has fallen to 0.25. Times before the note are silent.
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f},  {0.05f, 1.0f, 0.5f}, {0.1f, 1.0f, 1.0f},  {0.2f, 1.0f, 0.75f},
        {0.5f, 1.0f, 0.5f},  {1.2f, 1.0f, 0.25f}, {1.4f, 1.0f, 0.0f},  {-0.1f, 1.0f, 0.0f},
        // Let go during the attack: the release starts from the level reached.
        {0.05f, 0.05f, 0.5f}, {0.25f, 0.05f, 0.25f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Synth::EnvelopeLevel(e, c.t, c.held), c.level, 1e-5f) << c.t << " " << c.held;
}

TEST(Synth, EveryWaveformPlaysItsPitch) {
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle}) {
        auto clip = Synth::Render(OneNote(w, 200.0f, 1.0f));
        EXPECT_NEAR(Pitch(*clip, 0.0f, 1.0f), 200.0f, 2.0f) << static_cast<int>(w);
        EXPECT_GT(Peak(*clip), 0.9f);
    }
}

TEST(Synth, ASweepMovesThePitchFromStartToEnd) {
    auto rising = Synth::Render(OneNote(Waveform::Sine, 100.0f, 1.0f, 800.0f));
    // Gliding by equal ratios gives 100 * 8^0.05, about 111 Hz, in the middle of this window. A
    // straight line in hertz would give 135 and fall outside the tolerance.
    EXPECT_NEAR(Pitch(*rising, 0.0f, 0.1f), 110.0f, 15.0f);
    EXPECT_NEAR(Pitch(*rising, 0.9f, 1.0f), 750.0f, 60.0f);

    SynthRecipe down = OneNote(Waveform::Sine, 800.0f, 1.0f);
    // In semitones: 24 down divides the frequency by four, from 800 to 200 Hz. The measurement
    // starts at 0.6 s, after the sweep has ended.
    down.layers[0].sweep = -24.0f;  // two octaves
    down.layers[0].sweepTime = 0.5f;
    auto falling = Synth::Render(down);
    EXPECT_NEAR(Pitch(*falling, 0.6f, 1.0f), 200.0f, 5.0f);
}

TEST(Synth, TheSameRecipeAlwaysGivesTheSameSamples) {
    SynthRecipe recipe = OneNote(Waveform::Noise, 20000.0f, 0.2f);
    recipe.seed = 42;
    // Compared exactly, without tolerance: noise may depend on nothing but the recipe, so no clock
    // or random state shared between renders.
    EXPECT_EQ(Synth::Render(recipe)->Samples(), Synth::Render(recipe)->Samples());
    SynthRecipe other = recipe;
    other.seed = 43;
    EXPECT_NE(Synth::Render(recipe)->Samples(), Synth::Render(other)->Samples());
}

TEST(Synth, NoiseIsCenteredAndFillsTheRange) {
    SynthRecipe recipe = OneNote(Waveform::Noise, 20000.0f, 1.0f);
    auto clip = Synth::Render(recipe);
    double sum = 0.0;
    for (float s : clip->Samples()) sum += s;
    // Summed in double so that adding 8000 floats brings no noticeable rounding error into the
    // mean.
    EXPECT_NEAR(sum / static_cast<double>(clip->Samples().size()), 0.0, 0.05);
    EXPECT_GT(Peak(*clip), 0.9f);
}

TEST(Synth, LengthEndsWithTheLastReleaseUnlessGiven) {
    SynthRecipe recipe = OneNote(Waveform::Sine, 440.0f, 0.5f);
    recipe.layers[0].envelope.release = 0.25f;
    recipe.layers[0].notes.push_back(SynthNote{1.0f, 0.25f, 440.0f, 0.0f, 1.0f});
    // The second note ends last: start 1.0 + length 0.25 + release 0.25 = 1.5 s. The first is over
    // at 0.75 s.
    EXPECT_FLOAT_EQ(Synth::Render(recipe)->Length(), 1.5f);
    recipe.length = 0.75f;
    EXPECT_FLOAT_EQ(Synth::Render(recipe)->Length(), 0.75f);
}

TEST(Synth, ALoopingClipWrapsTailsToItsStart) {
    SynthRecipe recipe = OneNote(Waveform::Square, 100.0f, 0.5f);
    recipe.layers[0].notes[0].start = 0.75f;  // sounds from 0.75 s to 1.25 s
    recipe.length = 1.0f;
    // Without looping, whatever sounds after 1.0 s is dropped and the start stays silent.
    auto cut = Synth::Render(recipe);
    recipe.loop = true;
    auto looped = Synth::Render(recipe);
    EXPECT_EQ(cut->Samples()[100], 0.0f);
    EXPECT_NE(looped->Samples()[100], 0.0f);  // 0.0125 s: the tail of the note
    // At 0.5 s the wrapped tail, which ends at 0.25 s, is over and the note at 0.75 s has not
    // begun, so the sample is exactly zero.
    EXPECT_EQ(looped->Samples()[kRate / 2], 0.0f);
    EXPECT_EQ(looped->Length(), 1.0f);
}

TEST(Synth, LoudMixesAreScaledDownInsteadOfClipping) {
    SynthRecipe recipe = OneNote(Waveform::Square, 100.0f, 0.5f);
    // Appending an element of the same vector is allowed even if the vector has to grow. Three
    // equal layers in phase add up to a peak of 3.
    recipe.layers.push_back(recipe.layers[0]);
    recipe.layers.push_back(recipe.layers[0]);
    EXPECT_FLOAT_EQ(Peak(*Synth::Render(recipe)), 1.0f);
    recipe.volume = 0.25f;
    // 3 * 0.25 stays below 1, so nothing is scaled. Applying the volume after the scaling would
    // give 0.25 instead.
    EXPECT_FLOAT_EQ(Peak(*Synth::Render(recipe)), 0.75f);
}

TEST(Synth, StereoPanSendsALayerToOneSide) {
    SynthRecipe recipe = OneNote(Waveform::Square, 100.0f, 0.5f);
    recipe.channels = 2;
    recipe.layers[0].pan = -1.0f;
    auto clip = Synth::Render(recipe);
    float left = 0.0f, right = 0.0f;
    // Stereo samples are interleaved, left at 2 * i and right at 2 * i + 1.
    for (std::size_t i = 0; i < clip->Frames(); ++i) {
        left = std::max(left, std::abs(clip->Samples()[2 * i]));
        right = std::max(right, std::abs(clip->Samples()[2 * i + 1]));
    }
    EXPECT_GT(left, 0.9f);
    EXPECT_LT(right, 1e-6f);
}

TEST(Synth, VolumesOfRecipeLayerAndNoteMultiply) {
    SynthRecipe recipe = OneNote(Waveform::Square, 100.0f, 0.5f);
    recipe.volume = 0.5f;
    recipe.layers[0].volume = 0.5f;
    recipe.layers[0].notes[0].volume = 0.5f;
    // 0.5 * 0.5 * 0.5, well under the level at which a mix is scaled down.
    EXPECT_FLOAT_EQ(Peak(*Synth::Render(recipe)), 0.125f);
}

}  // namespace
}  // namespace engine
