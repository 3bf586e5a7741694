#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scenes/SceneData.h"
#include "tests/support/TestTempPath.h"

// Scene data parsed on a worker at start reads as the same documents, and fails the same way,
// as data read when the scene asks for it.
namespace {

namespace fs = std::filesystem;

class SceneDataPrefetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previous = SceneData::Directory();
        _folder = engine::TestTempPath("korvell-prefetch-");
        fs::remove_all(_folder);
        Write("ads.json", R"({"fill": 0.5, "_note": "top level"})");
        Write("ui/Hud.json", R"({"kind": "canvas", "children": [{"kind": "text", "text": "Hi \u00e9"}]})");
        Write("worlds/World0/shops.json", R"({"objects": [1, 2.5, -3, true, null, "x"]})");
        Write("animators/Player.json", R"({"name": "Player"})");
        Write("broken.json", R"({"kind": "canvas",)");
        Write("empty.json", "");
        Write("zz.json", "[]");
        SceneData::SetDirectory(_folder);
    }
    void TearDown() override {
        SceneData::SetDirectory(_previous);
        fs::remove_all(_folder);
    }

    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((_folder / file).parent_path());
        std::ofstream(_folder / file, std::ios::trunc) << text;
    }
    // What Load throws for the file, or "" when it does not.
    static std::string ErrorOf(const std::string& file) {
        try {
            SceneData::Load(file);
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }

    fs::path _previous;
    fs::path _folder;
};

TEST_F(SceneDataPrefetchTest, APrefetchedFileLoadsAsTheDocumentADirectParseGives) {
    SceneData::PrefetchAll();
    for (const char* file : {"ads.json", "ui/Hud.json", "worlds/World0/shops.json", "animators/Player.json", "zz.json"}) {
        std::ifstream in(_folder / file);
        const nlohmann::json direct = nlohmann::json::parse(in);
        EXPECT_EQ(SceneData::Load(file), direct) << file;
    }
}

TEST_F(SceneDataPrefetchTest, ABrokenOrMissingFileFailsWithTheMessageOfADirectLoad) {
    const char* files[] = {"broken.json", "empty.json", "missing.json", "ui/../broken.json"};
    std::vector<std::string> direct;
    for (const char* file : files) direct.push_back(ErrorOf(file));
    SceneData::PrefetchAll();
    // The last file in name order: once it is loaded, the worker has been through every file.
    EXPECT_EQ(SceneData::Load("zz.json"), nlohmann::json::array());
    for (std::size_t i = 0; i < std::size(files); ++i) {
        EXPECT_FALSE(direct[i].empty()) << files[i];
        EXPECT_EQ(ErrorOf(files[i]), direct[i]) << files[i];
    }
}

TEST_F(SceneDataPrefetchTest, EachPrefetchedDocumentIsTakenOnceAndALaterLoadReadsTheFileAgain) {
    SceneData::PrefetchAll();
    EXPECT_EQ(SceneData::Load("zz.json"), nlohmann::json::array());
    Write("ads.json", R"({"fill": 1})");
    Write("zz.json", R"([1])");
    // ads.json was parsed before the edit (it comes before zz.json); its second Load sees it.
    EXPECT_EQ(SceneData::Load("ads.json").at("fill"), 0.5);
    EXPECT_EQ(SceneData::Load("ads.json").at("fill"), 1);
    EXPECT_EQ(SceneData::Load("zz.json"), nlohmann::json::array({1}));
}

}  // namespace
