/*
 * Parses JSON recipes into SynthRecipe values and checks the result from both sides. Good
 * documents are compared field by field or note by note; bad ones must be refused with a
 * SynthRecipeError whose text names the place and the problem. Most tests work on in-memory text
 * through Parse, while the fixture at the end writes real files to the test temp directory, runs
 * Load on them and deletes them afterwards.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Audio/SynthRecipeLoader.h"

namespace engine {
namespace {

using nlohmann::json;

// Wraps the JSON of one layer in a minimal recipe, so a test can spell out just the layer it is
// about. Returns a copy, because the recipe lives only inside this function; at(0) throws rather
// than reading past the end if parsing gave no layer.
SynthLayer OnlyLayer(const char* layerJson) {
    const SynthRecipe recipe =
        SynthRecipeLoader::Parse(json::parse(std::string(R"({"layers": [)") + layerJson + "]}"));
    return recipe.layers.at(0);
}

TEST(SynthRecipeLoader, ReadsRecipeAndLayerSettings) {
    const SynthRecipe recipe = SynthRecipeLoader::Parse(json::parse(R"({
        "name": "zap", "sampleRate": 22050, "channels": 2, "length": 2.5, "volume": 0.5, "seed": 9, "loop": true,
        "layers": [{ "wave": "square", "volume": 0.3, "duty": 0.25, "pan": -0.5, "lowpass": 1200,
                     "sweep": -12, "sweepTime": 0.2, "vibrato": {"rate": 5, "depth": 0.5},
                     "tremolo": {"rate": 8, "depth": 0.25},
                     "envelope": {"attack": 0.01, "decay": 0.02, "sustain": 0.3, "release": 0.4},
                     "notes": [{"at": 0.5, "length": 0.25, "pitch": "A4", "to": 220, "volume": 0.8}] }]
    })"));
    EXPECT_EQ(recipe.name, "zap");
    EXPECT_EQ(recipe.sampleRate, 22050);
    EXPECT_EQ(recipe.channels, 2);
    EXPECT_FLOAT_EQ(recipe.length, 2.5f);
    EXPECT_FLOAT_EQ(recipe.volume, 0.5f);
    EXPECT_EQ(recipe.seed, 9u);
    EXPECT_TRUE(recipe.loop);
    const SynthLayer& l = recipe.layers.at(0);
    EXPECT_EQ(l.waveform, Waveform::Square);
    EXPECT_FLOAT_EQ(l.volume, 0.3f);
    EXPECT_FLOAT_EQ(l.duty, 0.25f);
    EXPECT_FLOAT_EQ(l.pan, -0.5f);
    EXPECT_FLOAT_EQ(l.lowpass, 1200.0f);
    EXPECT_FLOAT_EQ(l.sweep, -12.0f);
    EXPECT_FLOAT_EQ(l.sweepTime, 0.2f);
    EXPECT_FLOAT_EQ(l.vibratoRate, 5.0f);
    EXPECT_FLOAT_EQ(l.vibratoDepth, 0.5f);
    EXPECT_FLOAT_EQ(l.tremoloRate, 8.0f);
    EXPECT_FLOAT_EQ(l.tremoloDepth, 0.25f);
    EXPECT_FLOAT_EQ(l.envelope.release, 0.4f);
    // Asserted, not expected: the lines below index notes[0], which must not happen on an empty
    // list.
    ASSERT_EQ(l.notes.size(), 1u);
    EXPECT_FLOAT_EQ(l.notes[0].start, 0.5f);
    EXPECT_FLOAT_EQ(l.notes[0].length, 0.25f);
    // A pitch may be a note name or a plain number in hertz: "A4" becomes 440, and the 220 under
    // "to" is taken as it is.
    EXPECT_FLOAT_EQ(l.notes[0].frequency, 440.0f);
    EXPECT_FLOAT_EQ(l.notes[0].endFrequency, 220.0f);
    EXPECT_FLOAT_EQ(l.notes[0].volume, 0.8f);
}

TEST(SynthRecipeLoader, APatternTurnsStepsIntoNotesChordsRestsAndHolds) {
    // Steps are counted from "start": A4 is step 0 at 1.0 s, the rest is step 1, and the bar takes
    // no time. The chord is step 2 at 1 + 2 * 0.5 = 2.0 s, its two holds are steps 3 and 4, and A3
    // is step 5 at 3.5 s.
    const SynthLayer layer = OnlyLayer(
        R"({"pattern": {"step": 0.5, "gate": 0.5, "start": 1, "volume": 0.25, "notes": "A4 . | C4+E4 - - A3"}})");
    struct Expected {
        float start, length, hz;
    };
    // The gate shortens only the last step a note covers, so the held chord lasts 2 * 0.5 + 0.5 *
    // 0.5 = 1.25 s. Both chord tones become separate notes with the same start and length.
    const Expected expected[] = {
        {1.0f, 0.25f, 440.0f},  // one step at half gate
        {2.0f, 1.25f, 261.6256f},  // a chord held two extra steps
        {2.0f, 1.25f, 329.6276f},
        {3.5f, 0.25f, 220.0f},
    };
    // The loop indexes both lists by the same number, so a different size has to end the test
    // here.
    ASSERT_EQ(layer.notes.size(), std::size(expected));
    for (std::size_t i = 0; i < layer.notes.size(); ++i) {
        EXPECT_FLOAT_EQ(layer.notes[i].start, expected[i].start) << i;
        EXPECT_FLOAT_EQ(layer.notes[i].length, expected[i].length) << i;
        EXPECT_NEAR(layer.notes[i].frequency, expected[i].hz, 0.01f) << i;
        EXPECT_FLOAT_EQ(layer.notes[i].volume, 0.25f) << i;
    }
}

TEST(SynthRecipeLoader, APatternRepeatsBackToBack) {
    // One pass is four steps of 0.25 s, so the trailing rests count and the third pass starts at
    // 2.0 s. With no gate given, a note fills 0.9 of its step.
    const SynthLayer layer = OnlyLayer(R"({"pattern": {"step": 0.25, "repeat": 3, "notes": "C3 . . ."}})");
    ASSERT_EQ(layer.notes.size(), 3u);
    EXPECT_FLOAT_EQ(layer.notes[2].start, 2.0f);
    EXPECT_FLOAT_EQ(layer.notes[2].length, 0.25f * 0.9f);
}

TEST(SynthRecipeLoader, ReportsWhatIsWrongAndWhere) {
    struct Case {
        const char* document;
        // A fragment that has to occur somewhere in the error text; the rest of the wording is
        // free.
        const char* mentions;
    };
    // Places are written as a path below the name handed to Parse, here "doc", with list positions
    // counted from 0: in "C4 X9" the bad token is notes[1]. The range cases hit each target type:
    // the huge seed fits no 64-bit integer, a seed of -1 must not wrap to a large unsigned value,
    // 3e9 is above the 32-bit limit of 2147483647, and 1e39 is above the largest float, about
    // 3.4e38.
    const Case cases[] = {
        {R"([])", "must be a JSON object"},
        {R"({})", "layers"},
        {R"({"layers": []})", "needs at least one layer"},
        {R"({"layers": [{"wave": "organ"}]})", "layers[0].wave: unknown waveform \"organ\""},
        {R"({"layers": [{"notes": [{"pitch": "H2"}]}]})", "layers[0].notes[0].pitch"},
        {R"({"layers": [{"notes": [{"length": 1}]}]})", "needs a \"pitch\""},
        {R"({"layers": [{"pattern": {"notes": "C4 X9"}}]})", "pattern.notes[1]"},
        {R"({"layers": [{"pattern": {"step": 0, "notes": "C4"}}]})", "step: must be positive"},
        {R"({"layers": [{"volume": "loud"}]})", "layers[0].volume: has the wrong type"},
        {R"({"channels": 3, "layers": [{}]})", "channels: must be 1 or 2"},
        {R"({"loop": true, "layers": [{}]})", "a looping recipe needs a length"},
        {R"({"seed": 12000000000000000000000000000, "layers": [{}]})", "doc.seed: is out of range"},
        {R"({"seed": -1, "layers": [{}]})", "doc.seed: is out of range"},
        {R"({"sampleRate": 3e9, "layers": [{}]})", "doc.sampleRate: is out of range"},
        {R"({"layers": [{"volume": 1e39}]})", "layers[0].volume: is out of range"},
    };
    for (const Case& c : cases) {
        try {
            SynthRecipeLoader::Parse(json::parse(c.document), "doc");
            // Reached only when Parse returned normally. An exception of another type is not
            // caught below and fails the test as well.
            ADD_FAILURE() << c.document << " was accepted";
        } catch (const SynthRecipeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

// Keeps a list of the files a test wrote, so that they are removed even when one of its checks
// fails.
class SynthRecipeFileTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / name;
        // The stream is a temporary that is flushed and closed at the end of this statement, so
        // the text is on disk before the path is returned to the caller.
        std::ofstream(file) << text;
        _files.push_back(file);
        return file;
    }
    void TearDown() override {
        for (const auto& f : _files) std::filesystem::remove(f);
    }

private:
    std::vector<std::filesystem::path> _files;
};

TEST_F(SynthRecipeFileTest, LoadingNamesTheRecipeAfterItsFileUnlessNamed) {
    // The fallback name is the file name without its extension. An empty layer object is enough
    // for a valid recipe.
    EXPECT_EQ(SynthRecipeLoader::Load(Write("blip.json", R"({"layers": [{}]})")).name, "blip");
    EXPECT_EQ(SynthRecipeLoader::Load(Write("b2.json", R"({"name": "bleep", "layers": [{}]})")).name, "bleep");
}

TEST_F(SynthRecipeFileTest, AMissingOrBrokenFileIsReportedWithItsPath) {
    const std::filesystem::path broken = Write("broken.json", "{ nope");
    // A sibling of the broken file that is never written, so opening it has to fail.
    const std::filesystem::path missing = broken.parent_path() / "no-such-recipe.json";
    // Bad JSON and an unreadable path must both surface as SynthRecipeError, so a caller needs one
    // handler for either.
    for (const auto& path : {broken, missing}) {
        try {
            SynthRecipeLoader::Load(path);
            ADD_FAILURE() << path << " loaded";
        } catch (const SynthRecipeError& e) {
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine
