/*
 * Writes two temporary data folders whose ads.json differ in one number, points SceneData at each
 * in turn and loads the file under several spellings. Both caches are checked, the parsed JSON and
 * the struct filled through a field table. The current folder is shared static state, so the
 * fixture saves it and puts it back.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scenes/FieldTable.h"
#include "scenes/SceneData.h"

// The caches of scene data: one document per file and data folder, however the path is spelt.
namespace {

namespace fs = std::filesystem;

struct FillDef {
    float fill = 0.0f;
};

class SceneDataCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previous = SceneData::Directory();
        _root = fs::path(::testing::TempDir()) / ("korvell-cache-" + std::to_string(::getpid()));
        fs::remove_all(_root);
        for (const char* folder : {"a", "b"}) {
            // The ui folder holds no file; it is there so that "ui/../ads.json" is a real path on
            // disk.
            fs::create_directories(_root / folder / "ui");
            std::ofstream(_root / folder / "ads.json") << R"({"fill": )" << (folder[0] == 'a' ? "0.25" : "0.75") << "}";
        }
    }
    void TearDown() override {
        SceneData::SetDirectory(_previous);
        fs::remove_all(_root);
    }

    fs::path _previous;
    fs::path _root;
};

TEST_F(SceneDataCacheTest, EverySpellingOfAFileIsOneDocumentAndAnotherFolderHasItsOwn) {
    static const auto fields = FieldTable<FillDef>().Field("fill", &FillDef::fill);
    // Coming back to "a" after "b" shows that the value follows the folder: 0.25, 0.75, then 0.25
    // again.
    for (const char* folder : {"a", "b", "a"}) {
        SceneData::SetDirectory(_root / folder);
        const float fill = folder[0] == 'a' ? 0.25f : 0.75f;
        const nlohmann::json& first = SceneData::LoadCached("ads.json");
        const FillDef& def = SceneData::ReadCached("ads.json", fields);
        for (const char* spelling : {"ads.json", "./ads.json", "ui/../ads.json"}) {
            // Addresses are compared because a second parse would give equal contents in another
            // object.
            EXPECT_EQ(&SceneData::LoadCached(spelling), &first) << folder << " " << spelling;
            EXPECT_EQ(&SceneData::ReadCached(spelling, fields), &def) << folder << " " << spelling;
        }
        EXPECT_EQ(first.at("fill"), fill) << folder;
        EXPECT_EQ(def.fill, fill) << folder;
    }
}

}  // namespace
