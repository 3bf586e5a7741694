/*
 * Puts each shipped JSON file through the code that consumes it, then checks on an edited copy
 * that bad data is refused with a precise error. The list of files is gathered when the suite is
 * instantiated, and each path becomes a test of its own whose branch is chosen from that path.
 * Some formats go straight to a loader, while most scene data is tested by loading gameplay and
 * looking for the objects it should produce. The edited tests point SceneData at a temporary copy
 * before the game fixture starts, so the shipped folder is not written to.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Ads/AdsSettingsJson.h"
#include "engine/Animation/AnimatorControllerLoader.h"
#include "engine/Audio/SynthRecipeLoader.h"
#include "engine/Core/SceneApi.h"
#include "engine/Input/Actions/InputActionAsset.h"
#include "scenes/FieldTable.h"
#include "scenes/Layout.h"
#include "scenes/SceneData.h"
#include "scenes/Translations.h"
#include "src/DailyRewards/DailyReward.h"
#include "src/DailyRewards/TimerReward.h"
#include "src/Fight/FightZone.h"
#include "src/Shop/ShopHUD.h"
#include "src/Tutorial/Tutorial.h"
#include "src/Training/TrainingImpactForce.h"
#include "tests/core/GameFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Every file below data/, relative to it.
std::vector<std::string> ShippedFiles() {
    std::vector<std::string> files;
    // Paths are stored relative and with forward slashes on every platform, which the prefix
    // comparisons in the test rely on.
    for (const auto& entry : fs::recursive_directory_iterator(SceneData::Directory()))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path().lexically_relative(SceneData::Directory()).generic_string());
    // Directory iteration has no specified order; sorting keeps the order of the tests stable.
    std::sort(files.begin(), files.end());
    return files;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores here, so "ui/FightZone.json" becomes
    // "ui_FightZone_json". Paths that differ only in punctuation would get the same name, which
    // GoogleTest rejects. The cast is needed because isalnum is undefined for negative char
    // values.
    for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
// Callers pass the trailing slash, so "ui/" does not match a folder whose name merely begins with
// "ui".
bool Under(const std::string& file, const std::string& folder) { return file.rfind(folder, 0) == 0; }

// Each shipped file read by what reads it in the game: the scene kinds through their field
// tables (which refuse unknown keys), the engine's formats through their loaders.
class ShippedDataTest : public GameFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void BuildGameplay() {
        LoadGameplay();
        Step(2);
    }
};

TEST_P(ShippedDataTest, TheFileIsReadThroughItsTable) {
    const std::string file = GetParam();
    const fs::path path = SceneData::Directory() / file;
    // The first matching branch wins, so narrow cases stand before wide ones:
    // "ui/TrainingMachine.json" and "ui/FightZone.json" must come before the general "ui/" branch,
    // or their own checks would never run.
    if (file.ends_with(".inputactions.json")) {
        std::ifstream in(path);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(engine::InputActionAsset::FromJson(text), nullptr);
    } else if (Under(file, "animators/")) {
        EXPECT_NE(engine::AnimatorControllerLoader::Load(path), nullptr);
    } else if (Under(file, "audio/")) {
        EXPECT_NO_THROW(engine::SynthRecipeLoader::Load(path));
    } else if (Under(file, "i18n/")) {
        // Every text of the table in every language.
        const std::string table = fs::path(file).stem().string();
        const json texts = SceneData::Load(file);
        for (const auto& [key, text] : texts.items()) {
            // Keys with a leading underscore are not looked up as texts. For the others the lookup
            // key is the file's stem plus the key: "play" in "i18n/menu.json" would be asked for
            // as "menu/play".
            if (key.starts_with('_')) continue;
            EXPECT_EQ(Translations::Get(table + "/" + key).size(), 3u) << key;
        }
    } else if (file == "ads.json") {
        EXPECT_NO_THROW(engine::AdsSettingsJson::Read(SceneData::Load(file)));
    } else if (file == "ui/TrainingMachine.json") {
        // Every model the file offers builds as a machine.
        BuildGameplay();
        const json models = SceneData::Load(file).at("models");
        // The models come from the file itself, so one added there is tested without a change
        // here.
        for (const auto& [model, def] : models.items()) {
            engine::GameObject& root = Layout::Build(json{{"kind", "trainingMachine"}, {"model", model}}, nullptr);
            EXPECT_NE(root.GetComponent<TrainingImpactForce>(), nullptr) << model;
        }
    } else if (file == "fights/Enemies.json" || file == "ui/FightZone.json") {
        // A fight zone of every enemy type.
        BuildGameplay();
        // The types are read from the enemies file whichever of the two files is the parameter,
        // since a zone needs both. The other values in the definition are the same for each enemy;
        // only "enemy" varies.
        const json types = SceneData::Load("fights/Enemies.json").at("enemies");
        for (const json& type : types) {
            engine::GameObject& zone = Layout::Build(
                json{{"kind", "fightZone"}, {"health", 10}, {"damage", 1}, {"expectedForce", 5}, {"nameEnemy", "E"},
                     {"difficulty", "Boss"}, {"cupForFight", 1}, {"enemy", type.at("name")}},
                nullptr);
            EXPECT_NE(zone.GetComponent<FightZone>(), nullptr);
        }
    } else if (Under(file, "shop/")) {
        // The shop overlay holds one item per good of the catalogue.
        BuildGameplay();
        EXPECT_NE(engine::FindObjectOfType<ShopHUD>(true), nullptr);
    } else if (Under(file, "rewards/")) {
        // The daily reward and the chest of world 0 are built from these.
        BuildGameplay();
        EXPECT_NE(engine::FindObjectOfType<DailyReward>(true), nullptr);
        EXPECT_NE(engine::FindObjectOfType<TimerReward>(true), nullptr);
    } else if (Under(file, "tutorial/")) {
        // The tutorial's five steps are built from it.
        BuildGameplay();
        EXPECT_EQ(engine::CurrentScene().FindObjectsOfType<Tutorial>(true).size(), 5u);
    } else if (Under(file, "worlds/") || Under(file, "ui/") || Under(file, "scenes/") || file == "sounds.json") {
        // The Gameplay scene builds its worlds, HUD, panels and sounds from these.
        BuildGameplay();
        // Bad data shows up earlier, as an exception out of BuildGameplay that fails the test;
        // this lookup confirms that the scene was really built.
        EXPECT_NE(engine::CurrentScene().Find("HUD"), nullptr);
    } else {
        // A new data file that matches no branch fails here, so it cannot ship without a reader
        // being named.
        FAIL() << file << " is read by nothing here: add its reader to this test";
    }
}

// The file list is evaluated while GoogleTest registers the tests, before any SetUp runs, so the
// data folder must already be known by then.
INSTANTIATE_TEST_SUITE_P(Data, ShippedDataTest, ::testing::ValuesIn(ShippedFiles()), TestName);

// A copy of the data folder in which a test may change files.
class EditedDataTest : public GameFixture {
protected:
    void SetUp() override {
        _original = SceneData::Directory();
        _copy = fs::path(::testing::TempDir()) / ("korvell-data-" + std::to_string(::getpid()));
        // A folder left by an earlier run with the same process id must go first, because the copy
        // below refuses to overwrite existing files.
        fs::remove_all(_copy);
        fs::copy(_original, _copy, fs::copy_options::recursive);
        // The switch comes before the base SetUp, so whatever the fixture reads while starting
        // already comes from the copy.
        SceneData::SetDirectory(_copy);
        GameFixture::SetUp();
    }
    void TearDown() override {
        // Undone in reverse: the game goes down while its data folder still exists, and only then
        // is the copy deleted.
        GameFixture::TearDown();
        SceneData::SetDirectory(_original);
        fs::remove_all(_copy);
    }

    // Replaces the first `from` in the file with `to`.
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(_copy / file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto at = text.find(from);
        // Reports a text that is no longer in the data. ASSERT returns from Edit only, so the
        // calling test still runs on.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        // The temporary stream is closed at the end of this statement, so the new text is on disk
        // before the scene loads.
        std::ofstream(_copy / file) << text;
    }

    fs::path _original, _copy;
};

TEST_F(EditedDataTest, AMisspeltMachineKeyStopsTheSceneNamingTheFileTheEntryAndTheKey) {
    Edit("worlds/World0.json", "\"openTrainingCount\"", "\"openTrainingCont\"");
    try {
        LoadGameplay();
        // Reached only if loading did not throw. An exception of another type than DataError is
        // not caught below and fails the test as well.
        FAIL() << "the scene was built";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file, "worlds/World0.json");
        EXPECT_EQ(e.key, "openTrainingCont");
        EXPECT_NE(std::string(e.what()).find("unknown key"), std::string::npos) << e.what();
    }
}

TEST_F(EditedDataTest, AnUnknownMachineModelIsRefusedWithTheModelsOnOffer) {
    Edit("worlds/World0.json", "\"model\": \"dummy\"", "\"model\": \"dumy\"");
    try {
        LoadGameplay();
        FAIL() << "the scene was built";
    } catch (const DataError& e) {
        EXPECT_EQ(e.key, "model");
        // The message must list the valid models next to each other, not just repeat the wrong
        // one.
        EXPECT_NE(std::string(e.what()).find("\"bag\", \"dummy\""), std::string::npos) << e.what();
    }
}

TEST_F(EditedDataTest, AContentFileOfAWorldIsNamedInItsErrors) {
    fs::create_directories(_copy / "worlds/World0");
    // No other file is edited to mention this one: the scene has to find it through the world's
    // folder. Its one object misspells "position", and the error is expected to identify the entry
    // by its "name" value.
    std::ofstream(_copy / "worlds/World0/extra.json")
        << R"({"objects": [{"kind": "solid", "name": "Wall", "positon": [0, 0, 0]}]})";
    try {
        LoadGameplay();
        FAIL() << "the scene was built";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file, "worlds/World0/extra.json");
        EXPECT_EQ(e.entry, "Wall");
        EXPECT_EQ(e.key, "positon");
    }
}

}  // namespace
