/*
 * Checks the step from scene data to a working audio pooler, first with the shipped files and then
 * with small folders written by the tests. Build reads the sound table, obtains clips rendered
 * from recipes and wires them to the music and sound sources. The recipe tests render files
 * directly to judge loudness, length and the loop seam. The last group starts rendering on a
 * worker before Build and expects the same clips and the same errors as without it. The scene data
 * directory is shared state, so each fixture that changes it puts it back.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/Synth.h"
#include "engine/Audio/SynthRecipeLoader.h"
#include "engine/Core/Engine.h"
#include "engine/Core/Transform.h"
#include "scenes/AudioSetup.h"
#include "scenes/SceneData.h"
#include "src/Infrastructure/AudioPooler.h"
#include "tests/engine/Audio/AudioFixture.h"
#include "tests/support/TestTempPath.h"

namespace {

using AudioSetupTest = engine::test::AudioTest;

// The table test covers just the types listed here and compares its count of names with this
// array, so a new sound type must be added by hand.
constexpr SoundType kAllTypes[] = {SoundType::TakeCoin, SoundType::Jump,     SoundType::Fail,
                                   SoundType::Buy,      SoundType::Victory,  SoundType::Hit,
                                   SoundType::TrainHit, SoundType::Teleport, SoundType::Booster};

TEST_F(AudioSetupTest, BuildsThePoolerWithItsTwoSourcesFromTheSceneData) {
    AudioPooler& pooler = AudioSetup::Build();
    ASSERT_TRUE(pooler._musicSource);
    ASSERT_TRUE(pooler._soundSource);
    EXPECT_NE(pooler._musicSource.Get(), pooler._soundSource.Get());
    EXPECT_EQ(pooler._musicSource->transform().Parent(), &pooler.transform());
    EXPECT_TRUE(pooler._musicSource->loop);
    EXPECT_FALSE(pooler._soundSource->loop);
    EXPECT_GT(pooler._changeMusicSpeed, 0.0f);
    ASSERT_TRUE(pooler._gameplayMusic);
    EXPECT_EQ(pooler._gameplayMusic->Name(), "music_gameplay");
}

TEST_F(AudioSetupTest, EverySoundTypePlaysItsOwnClipFromTheTable) {
    AudioPooler& pooler = AudioSetup::Build();
    std::set<std::string> names;
    for (SoundType type : kAllTypes) {
        // Silences the clip of the previous type, so that exactly one clip is playing when the
        // list is read.
        audio.StopAll();
        pooler.PlaySound(type);
        const std::vector<std::string> playing = PlayingClips();
        ASSERT_EQ(playing.size(), 1u) << static_cast<int>(type);
        const auto entry = std::find_if(pooler._sounds.begin(), pooler._sounds.end(),
                                        [&](const Sound& s) { return s.soundType == type; });
        ASSERT_NE(entry, pooler._sounds.end());
        EXPECT_EQ(playing[0], entry->clip->Name());
        // A set drops repeats: if two types shared a clip, it would end up smaller than the list
        // of types.
        names.insert(playing[0]);
    }
    EXPECT_EQ(names.size(), std::size(kAllTypes)) << "each type has a sound of its own";
}

TEST_F(AudioSetupTest, TheGameplayMusicFadesInOnTheMusicSource) {
    AudioPooler& pooler = AudioSetup::Build();
    pooler.PlayGameplayMusic();
    // Leaves enough frames for the whole fade: down to silence, the change of clip and back up to
    // full volume.
    Step(200);
    EXPECT_TRUE(pooler._musicSource->IsPlaying());
    EXPECT_FLOAT_EQ(pooler._musicSource->volume(), 1.0f);
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{"music_gameplay"});
}

// Two spellings of one path must lead to one clip, so looking clips up by the raw text would not
// be enough.
TEST_F(AudioSetupTest, ClipsAreSynthesisedOnceAndShared) {
    EXPECT_EQ(AudioSetup::Clip("audio/coin.json"), AudioSetup::Clip("audio/../audio/coin.json"));
}

TEST(AudioRecipes, EveryRecipeRendersAnAudibleClipWithinFullScale) {
    int count = 0;
    for (const auto& file : std::filesystem::directory_iterator(SceneData::Directory() / "audio")) {
        const auto clip = engine::Synth::Render(engine::SynthRecipeLoader::Load(file.path()));
        float peak = 0.0f;
        for (float s : clip->Samples()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.2f) << file.path();
        EXPECT_LE(peak, 1.0f) << file.path();
        EXPECT_GT(clip->Length(), 0.05f) << file.path();
        ++count;
    }
    // Without a lower limit, a folder with no recipes would pass, because the loop would check
    // nothing.
    EXPECT_GE(count, 10);
}

TEST(AudioRecipes, TheGameplayMusicIsALongSeamlessLoop) {
    const engine::SynthRecipe recipe =
        engine::SynthRecipeLoader::Load(SceneData::Directory() / "audio/music_gameplay.json");
    EXPECT_TRUE(recipe.loop);
    const auto clip = engine::Synth::Render(recipe);
    EXPECT_GE(clip->Length(), 16.0f);
    EXPECT_LE(clip->Length(), 30.0f);
    // No click at the seam: the jump from the last sample to the first is like any other step.
    const std::vector<float>& s = clip->Samples();
    const auto channels = static_cast<std::size_t>(clip->Channels());
    float largestStep = 0.0f;
    // Samples of the channels alternate, so the previous value of the same channel lies `channels`
    // places back. With two channels, s[5] is compared with s[3], never with s[4] from the other
    // side.
    for (std::size_t i = channels; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - channels]));
    for (std::size_t c = 0; c < channels; ++c)
        EXPECT_LE(std::abs(s[c] - s[s.size() - channels + c]), largestStep);
    // A fixed limit as well, because in a clip with large steps the comparison above would let a
    // large jump at the seam through.
    EXPECT_LT(std::abs(s[0] - s[s.size() - channels]), 0.1f);
}

// Scene data in a scratch folder, to see how broken files are reported.
class AudioSetupDataTest : public engine::test::AudioTest {
protected:
    void SetUp() override {
        _previous = SceneData::Directory();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        _folder = std::filesystem::path(::testing::TempDir()) / ("korvell-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder / "audio");
        std::filesystem::copy_file(_previous / "audio/coin.json", _folder / "audio/coin.json",
                                   std::filesystem::copy_options::overwrite_existing);
        // Comes last, since the copy above still reads from the previous directory.
        SceneData::SetDirectory(_folder);
    }
    void TearDown() override {
        // Restored before the folder is deleted, so the shared setting does not point at a
        // directory that is gone.
        SceneData::SetDirectory(_previous);
        std::filesystem::remove_all(_folder);
    }
    // The temporary stream closes at the end of the statement, so the text is completely written
    // before Build reads the file.
    void WriteSounds(const std::string& text) { std::ofstream(_folder / "sounds.json") << text; }

private:
    std::filesystem::path _previous;
    std::filesystem::path _folder;
};

TEST_F(AudioSetupDataTest, BrokenSoundTablesAreReportedWithTheFileName) {
    const char* music = R"("music": {"changeMusicSpeed": 0.02, "gameplayMusic": "audio/coin.json"})";
    struct Case {
        std::string text;
        const char* mentions;
    };
    // The tables break one thing each: a type name, a clip file, the missing sounds section and
    // the speed. A speed of 0 matters because the fade moves the volume by that amount per step
    // and would never get anywhere.
    const Case cases[] = {
        {std::string("{") + music + R"(, "sounds": {"table": [{"soundType": "Bark", "clip": "audio/coin.json"}]}})",
         "unknown sound type \"Bark\""},
        {std::string("{") + music + R"(, "sounds": {"table": [{"soundType": "Jump", "clip": "audio/none.json"}]}})",
         "none.json"},
        {std::string("{") + music + "}", "sounds.json"},
        {R"({"music": {"changeMusicSpeed": 0, "gameplayMusic": "audio/coin.json"}, "sounds": {"table": []}})",
         "changeMusicSpeed must be greater than 0"},
    };
    for (const Case& c : cases) {
        WriteSounds(c.text);
        try {
            AudioSetup::Build();
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const std::runtime_error& e) {
            // Only a runtime_error is caught, so an error of another type would leave the loop and
            // fail the test.
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

// With a sound device, as a windowed start: the clips made on a worker while the window opens.
class AudioSetupPreparedTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previous = SceneData::Directory();
        _folder = engine::TestTempPath("korvell-prepared-");
        std::filesystem::create_directories(_folder / "audio");
        for (const char* recipe : {"audio/coin.json", "audio/jump.json"})
            std::filesystem::copy_file(_previous / recipe, _folder / recipe,
                                       std::filesystem::copy_options::overwrite_existing);
        SceneData::SetDirectory(_folder);
    }
    void TearDown() override {
        SceneData::SetDirectory(_previous);
        std::filesystem::remove_all(_folder);
    }
    void WriteSounds(const std::string& clip) {
        std::ofstream(_folder / "sounds.json")
            << R"({"music": {"changeMusicSpeed": 0.02, "gameplayMusic": "audio/coin.json"}, "sounds": {"table": [)"
            << R"({"soundType": "Jump", "clip": ")" << clip << R"("}]}})";
    }
    // Gives the message of a failed Build, or an empty string when it succeeds.
    static std::string ErrorOfBuild() {
        try {
            AudioSetup::Build();
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }

    engine::Engine engine;
    // Declared after the engine because its initialiser adds the system to that engine; members
    // are initialised in order of declaration.
    engine::AudioSystem& audio = engine.AddSystem(std::make_unique<engine::AudioSystem>());
    std::filesystem::path _previous;
    std::filesystem::path _folder;
};

TEST_F(AudioSetupPreparedTest, APreparedClipIsTheClipMadeWhenTheSceneAsks) {
    if (audio.IsHeadless()) GTEST_SKIP() << "SDL audio is unavailable here, even with the dummy driver";
    WriteSounds("audio/jump.json");
    AudioSetup::PrepareInBackground();
    AudioPooler& pooler = AudioSetup::Build();
    for (const auto& [file, clip] : {std::pair{"audio/coin.json", pooler._gameplayMusic},
                                     std::pair{"audio/jump.json", pooler._sounds.at(0).clip}}) {
        // Rendered again outside the setup code, as an independent reference. The samples are
        // compared exactly, so rendering must give the same values on every run and every thread.
        const auto fresh = engine::Synth::Render(engine::SynthRecipeLoader::Load(_folder / file));
        ASSERT_TRUE(clip) << file;
        EXPECT_EQ(clip->Name(), fresh->Name()) << file;
        EXPECT_EQ(clip->Samples(), fresh->Samples()) << file;
        // Asking again must return the clip already in use and not render another one.
        EXPECT_EQ(AudioSetup::Clip(file), clip) << file;
    }
}

TEST_F(AudioSetupPreparedTest, ARecipeTheWorkerCannotReadIsReportedAsWithoutTheWorker) {
    if (audio.IsHeadless()) GTEST_SKIP() << "SDL audio is unavailable here, even with the dummy driver";
    for (const char* clip : {"audio/none.json", "audio/broken.json"}) {
        // The recipe stops in the middle of an array, so this file exists but cannot be parsed,
        // while none.json is not there at all.
        std::ofstream(_folder / "audio/broken.json") << R"({"name": "broken", "layers": [)";
        WriteSounds(clip);
        // Taken before the worker is started, as the message to match.
        const std::string direct = ErrorOfBuild();
        AudioSetup::PrepareInBackground();
        // Guards the comparison below: if both builds succeeded, two empty strings would count as
        // equal.
        EXPECT_FALSE(direct.empty()) << clip;
        EXPECT_EQ(ErrorOfBuild(), direct) << clip;
    }
}

}  // namespace
