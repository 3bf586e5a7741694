#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Core/SceneApi.h"
#include "engine/Storage/Preferences.h"
#include "src/UI/SaveWarning.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "tests/core/GameFixture.h"

namespace {

namespace fs = std::filesystem;

// Saves that fail (the journal cannot be made, as in a read-only folder or a full disk) never
// end the game: the data stay in memory, the next save tries again, and the player is told once.
class SaveWarningTest : public GameFixture {
protected:
    fs::path Journal() const { return fs::path(File().string() + "-journal"); }
    SaveWarning& Warning() { return *engine::FindObjectOfType<SaveWarning>(true); }
    bool Shown() { return Warning().panel->ActiveSelf(); }
    void TearDown() override {
        fs::remove_all(Journal());
        GameFixture::TearDown();
    }
};

TEST_F(SaveWarningTest, AFailedSaveKeepsPlayingTellsOnceAndIsRetriedAtTheNextSave) {
    LoadGameplay();
    Step(3);
    ASSERT_FALSE(Shown());
    GameManager& gm = GameManager::Instance();
    gm.impactForce = 77;
    fs::create_directory(Journal());

    ASSERT_NO_THROW(gm.SaveData());
    EXPECT_TRUE(Shown());
    Step(60 * 7);  // the notice goes after a few seconds
    EXPECT_FALSE(Shown());
    ASSERT_NO_THROW(EntryPoint::Instance->SaveLoad().SaveProgress());
    EXPECT_FALSE(Shown()) << "told once";
    EXPECT_EQ(gm.impactForce, 77);

    fs::remove(Journal());
    gm.cupCounter = 3;
    gm.SaveData();
    NewRun();
    LoadGameplay();
    EXPECT_EQ(GameManager::Instance().impactForce, 77);
    EXPECT_EQ(GameManager::Instance().cupCounter, 3);
}

TEST_F(SaveWarningTest, AStoreThatCannotBeOpenedAtStartIsToldAtOnceAndTheGameRuns) {
    const fs::path plain = File().string() + ".plain";
    std::ofstream(plain) << "a file where the save folder should be";
    Engine().SetPreferences(engine::Preferences::OpenOrKeepInMemory(plain / "preferences.sqlite"));
    LoadGameplay();
    Step(2);
    EXPECT_TRUE(Shown());
    GameManager::Instance().SaveData();
    Step(2);
    fs::remove(plain);
}

}  // namespace
