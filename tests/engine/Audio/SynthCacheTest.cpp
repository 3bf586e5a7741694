/*
 * Checks that rendering through the cache gives the same samples as rendering directly, and when
 * an entry is written to the cache folder. Each test gives a recipe together with a text that
 * stands for it, and counts the files in a temporary folder that is emptied before and after.
 * Background renders return a clip before its samples exist, so their tests also cover waiting,
 * early release and refusal. The last test compares a silent clip with the rendered one.
 */
#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/Audio/Synth.h"
#include "engine/Audio/SynthCache.h"
#include "tests/support/TestTempPath.h"

namespace engine {
namespace {

// One saw note at a low rate keeps renders short; the frequency is the part tests vary to get
// different samples.
SynthRecipe Chirp(float hz) {
    SynthRecipe recipe;
    recipe.name = "chirp";
    recipe.sampleRate = 8000;
    SynthLayer layer;
    layer.waveform = Waveform::Saw;
    layer.notes.push_back(SynthNote{0.0f, 0.2f, hz, 0.0f, 1.0f});
    recipe.layers.push_back(layer);
    return recipe;
}

class SynthCacheTest : public ::testing::Test {
protected:
    std::filesystem::path folder = TestTempPath("korvell-synthcache-");
    void SetUp() override { std::filesystem::remove_all(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    int Entries() const {
        // The iterator throws on a folder that does not exist, which is the state before the first
        // entry is stored.
        if (!std::filesystem::exists(folder)) return 0;
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) count += entry.is_regular_file();
        return count;
    }
};

TEST_F(SynthCacheTest, AStoredClipHasTheSamplesOfAFreshRender) {
    const auto fresh = Synth::Render(Chirp(440.0f));
    const auto first = SynthCache::Render(Chirp(440.0f), "{440}", folder);
    // The same recipe and text again: the count of one below shows that no second entry was added.
    const auto stored = SynthCache::Render(Chirp(440.0f), "{440}", folder);
    EXPECT_EQ(first->Samples(), fresh->Samples());
    EXPECT_EQ(stored->Samples(), fresh->Samples());
    EXPECT_EQ(stored->Name(), "chirp");
    EXPECT_EQ(Entries(), 1);
}

TEST_F(SynthCacheTest, AnEditedRecipeRendersAnew) {
    SynthCache::Render(Chirp(440.0f), "{440}", folder);
    // The text changes along with the recipe and selects another entry; the earlier one stays,
    // hence two files.
    const auto edited = SynthCache::Render(Chirp(220.0f), "{220}", folder);
    EXPECT_EQ(edited->Samples(), Synth::Render(Chirp(220.0f))->Samples());
    EXPECT_EQ(Entries(), 2);
}

TEST_F(SynthCacheTest, ADamagedEntryIsRenderedAgain) {
    SynthCache::Render(Chirp(440.0f), "{440}", folder);
    const auto entry = std::filesystem::directory_iterator(folder)->path();
    // Cut to 10 bytes, the entry can no longer hold the samples, so a correct result means it was
    // rejected and not played back short.
    std::filesystem::resize_file(entry, 10);
    EXPECT_EQ(SynthCache::Render(Chirp(440.0f), "{440}", folder)->Samples(), Synth::Render(Chirp(440.0f))->Samples());
}

TEST_F(SynthCacheTest, WithoutAFolderItOnlyRenders) {
    // The empty path turns storing off; the fixture's own folder stays untouched.
    EXPECT_EQ(SynthCache::Render(Chirp(440.0f), "{440}", {})->Samples(), Synth::Render(Chirp(440.0f))->Samples());
    EXPECT_EQ(Entries(), 0);
}

TEST_F(SynthCacheTest, ABackgroundRenderHasItsLengthAtOnceAndTheSamplesAndEntryOfAFreshRender) {
    const auto fresh = Synth::Render(Chirp(440.0f));
    const auto clip = SynthCache::RenderInBackground(Chirp(440.0f), "{440}", folder);
    EXPECT_EQ(clip->Frames(), fresh->Frames());
    EXPECT_EQ(clip->Name(), "chirp");
    // Nothing waits for the worker before this, so Samples itself has to block until the render is
    // done. The entry is stored by then as well, as the count below expects.
    EXPECT_EQ(clip->Samples(), fresh->Samples());
    EXPECT_TRUE(clip->Ready());
    EXPECT_EQ(Entries(), 1);
    // The next start reads it back, ready at once.
    const auto stored = SynthCache::RenderInBackground(Chirp(440.0f), "{440}", folder);
    EXPECT_TRUE(stored->Ready());
    EXPECT_EQ(stored->Samples(), fresh->Samples());
}

TEST_F(SynthCacheTest, AQuitBeforeABackgroundRenderEndsStillStoresItsEntry) {
    SynthRecipe longer = Chirp(330.0f);
    // A 20 s note makes the render long enough that the clip is likely released while the worker
    // is still busy.
    longer.layers[0].notes[0].length = 20.0f;
    auto clip = SynthCache::RenderInBackground(longer, "{330}", folder);
    clip.reset();  // the last owner waits for the worker
    EXPECT_EQ(Entries(), 1);
    EXPECT_EQ(SynthCache::Render(longer, "{330}", folder)->Samples(), Synth::Render(longer)->Samples());
}

TEST_F(SynthCacheTest, ARecipeThatCannotRenderIsRefusedAtOnce) {
    SynthRecipe bad = Chirp(440.0f);
    bad.channels = 3;
    // The error comes from the call itself, on the caller's thread, not later from the worker when
    // the samples are read.
    EXPECT_THROW(SynthCache::RenderInBackground(bad, "{bad}", folder), std::invalid_argument);
    EXPECT_EQ(Entries(), 0);
}

TEST(SynthSilentTest, ASilentClipHasTheLengthNameAndLayoutOfTheRenderedOne) {
    SynthRecipe recipe = Chirp(440.0f);
    // Two channels, so that a mix-up of frames and samples would show in the sizes compared below.
    recipe.channels = 2;
    const auto rendered = Synth::Render(recipe);
    const auto silent = Synth::RenderSilent(recipe);
    EXPECT_EQ(silent->Name(), rendered->Name());
    EXPECT_EQ(silent->Channels(), 2);
    EXPECT_EQ(silent->Frames(), rendered->Frames());
    EXPECT_TRUE(silent->Ready());
    // Sizes are asserted before the loop, which would pass on an empty clip without checking
    // anything.
    ASSERT_EQ(silent->Samples().size(), rendered->Samples().size());
    for (float s : silent->Samples()) ASSERT_EQ(s, 0.0f);
}

}  // namespace
}  // namespace engine
