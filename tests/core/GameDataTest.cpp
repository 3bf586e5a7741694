/*
 * Checks how GameManager writes its state to the "GameData" record and reads it back from good,
 * missing, damaged and out-of-range text. SaveData or Store puts the text into the preferences,
 * NewRun starts another run on the same preferences, and LoadData fills the fields. Text that
 * cannot be read leaves the fields alone and is copied to a second key, while a readable record
 * with impossible values is corrected with a warning.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/SceneApi.h"
#include "src/core/GameManager.h"
#include "tests/core/GameFixture.h"

namespace {

// The order of the keys and the lack of spaces count, because the saved text is compared with this
// as a whole.
constexpr const char* NewGameText =
    R"({"impactForce":0,"impactForcePerClickBonus":0,"impactForceMultiplier":1,"cupCounter":0,)"
    R"("beltsPurchased":[],"beltCurrentEquipSkin":0,"petsPurchased":[],"petCurrentEquipSkin":0,)"
    R"("skinsPurchased":[0],"skinsCurrentEquipSkin":0,"indexCurrentWorld":0,"completedBosses":[],"tutorialStep":5})";

using GameDataTest = GameFixture;

TEST_F(GameDataTest, TheNewGameRecordComesOutByteForByte) {
    GameManager& gm = GameManager::Instance();
    // No scene is loaded here, so the test sets the values that the expected text contains: skin 0
    // owned and tutorial step 5.
    gm.skinsPurchased = {0};
    gm.tutorialStep = TutorialStep::Complete;
    engine::LogCapture log;
    gm.SaveData();
    EXPECT_EQ(Prefs().GetString("GameData"), NewGameText);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Game data saved successfully!"));
}

TEST_F(GameDataTest, SaveThenLoadInANewRunBringsBackAllThirteenFields) {
    {
        GameManager& gm = GameManager::Instance();
        // Far beyond 32 bits, so a field or a parser that is too narrow would change it.
        gm.impactForce = 999'999'999'999'999;
        gm.impactForcePerClickBonus = 4;
        gm.impactForceMultiplier = 3;
        gm.cupCounter = 1234;
        // Not in ascending order, so a save or load that sorted the list would show.
        gm.beltsPurchased = {2, 0};
        gm.beltCurrentEquipSkin = 2;
        gm.petsPurchased = {1};
        gm.petCurrentEquipSkin = 1;
        gm.skinsPurchased = {0, 3};
        gm.skinsCurrentEquipSkin = 3;
        gm.indexCurrentWorld = 2;
        // Bosses are stored as numbers counted from zero, in the order of the list: Four and First
        // become [3,0].
        gm.completedBosses = {BossType::Four, BossType::First};
        gm.tutorialStep = TutorialStep::Complete;
        // Differs from the default of 1, so finding 1 after the reload proves that this field is
        // not part of the record.
        gm.boosterForceFactor = 2;
        gm.SaveData();
        EXPECT_NE(Prefs().GetString("GameData").find(R"("completedBosses":[3,0],"tutorialStep":5)"),
                  std::string::npos);
        EXPECT_EQ(Prefs().GetString("GameData").find("boosterForceFactor"), std::string::npos);
    }
    NewRun();
    engine::LogCapture log;
    // Fetched again after NewRun; the reference from the earlier run ended with its block and must
    // not be used here.
    GameManager& gm = GameManager::Instance();
    gm.LoadData();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Game data loaded successfully!"));
    EXPECT_EQ(gm.impactForce, 999'999'999'999'999);
    EXPECT_EQ(gm.impactForcePerClickBonus, 4);
    EXPECT_EQ(gm.impactForceMultiplier, 3);
    EXPECT_EQ(gm.cupCounter, 1234);
    EXPECT_EQ(gm.beltsPurchased, (std::vector<std::int32_t>{2, 0}));
    EXPECT_EQ(gm.beltCurrentEquipSkin, 2);
    EXPECT_EQ(gm.petsPurchased, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(gm.petCurrentEquipSkin, 1);
    EXPECT_EQ(gm.skinsPurchased, (std::vector<std::int32_t>{0, 3}));
    EXPECT_EQ(gm.skinsCurrentEquipSkin, 3);
    EXPECT_EQ(gm.indexCurrentWorld, 2);
    EXPECT_EQ(gm.completedBosses, (std::vector<BossType>{BossType::Four, BossType::First}));
    EXPECT_EQ(gm.tutorialStep, TutorialStep::Complete);
    EXPECT_EQ(gm.boosterForceFactor, 1);  // never stored
}

TEST_F(GameDataTest, AMissingRecordWarnsAndKeepsTheSceneValues) {
    GameManager& gm = GameManager::Instance();
    gm.cupCounter = 7;
    engine::LogCapture log;
    gm.LoadData();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No saved game data found!"));
    EXPECT_EQ(gm.cupCounter, 7);
    // Loading must not create a record where there was none.
    EXPECT_FALSE(Prefs().HasKey("GameData"));
}

TEST_F(GameDataTest, AnUnreadableRecordFallsBackAndIsKeptAside) {
    // In order: broken JSON, text where a number belongs, a number above the 32-bit maximum of
    // 2147483647, and an array in place of an object.
    const char* cases[] = {
        "{not json",
        R"({"impactForce":"lots"})",
        R"({"cupCounter":3000000000})",
        R"([1,2,3])",
    };
    for (const char* text : cases) {
        NewRun();
        // Preferences outlive NewRun. Without this, the copy from the case before would still hold
        // the key and this text would be kept under another one.
        Prefs().DeleteKey("GameData.unreadable");
        Store("GameData", text);
        GameManager& gm = GameManager::Instance();
        // A marker that occurs in none of the texts, so finding it after the load shows that the
        // field was not touched.
        gm.cupCounter = 7;
        engine::LogCapture log;
        gm.LoadData();
        EXPECT_EQ(gm.cupCounter, 7) << text;
        EXPECT_EQ(Prefs().GetString("GameData.unreadable"), text);
        // Exactly one message, the warning: a success message beside it would be a second record.
        EXPECT_EQ(log.Records().size(), 1u) << text;
        EXPECT_EQ(log.Records().at(0).level, engine::LogLevel::Warning) << text;
        // The original stays until the next save replaces it.
        EXPECT_EQ(Prefs().GetString("GameData"), text);
    }
}

TEST_F(GameDataTest, ASecondDifferentUnreadableRecordDoesNotOverwriteTheFirstCopy) {
    Store("GameData.unreadable", "{first");
    Store("GameData", "{second");
    GameManager::Instance().LoadData();
    EXPECT_EQ(Prefs().GetString("GameData.unreadable"), "{first");
    // The first copy stays under its key, and the different text gets a key with a number.
    EXPECT_EQ(Prefs().GetString("GameData.unreadable.2"), "{second");
}

TEST_F(GameDataTest, AKeyMissingInsideAValidRecordKeepsThatFieldsDefault) {
    Store("GameData", R"({"impactForce":42,"cupCounter":5})");
    GameManager& gm = GameManager::Instance();
    gm.LoadData();
    EXPECT_EQ(gm.impactForce, 42);
    EXPECT_EQ(gm.cupCounter, 5);
    // Fields that the record does not name keep what a new manager has: a multiplier of 1 and the
    // first tutorial step.
    EXPECT_EQ(gm.impactForceMultiplier, 1);
    EXPECT_EQ(gm.tutorialStep, TutorialStep::Control);
}

TEST_F(GameDataTest, ARunWithoutASaveLeavesTheStoredTextUnchanged) {
    Store("GameData", NewGameText);
    {
        GameManager& gm = GameManager::Instance();
        gm.LoadData();
        gm.cupCounter = 0;
        gm.beltsPurchased.push_back(1);
    }
    // Ending the run with changed fields must not save them; only SaveData writes the record.
    NewRun();
    EXPECT_EQ(Prefs().GetString("GameData"), NewGameText);
}

// Tampered or damaged values never index out of range: each is read as a valid one, with a warning.
TEST_F(GameDataTest, StoredValuesOutsideTheirRangesAreReadAsValidOnesWithAWarning) {
    // Single values move to the nearest valid one: step 9 becomes Complete, step -3 becomes
    // Control and -5 cups become 0. List entries are dropped instead: of [2,7,-1,0] only 2 and 0
    // remain, in their order.
    const struct {
        const char* text;
        std::function<void(const GameManager&)> check;
    } cases[] = {
        {R"({"tutorialStep":9})", [](const GameManager& gm) { EXPECT_EQ(gm.tutorialStep, TutorialStep::Complete); }},
        {R"({"tutorialStep":-3})", [](const GameManager& gm) { EXPECT_EQ(gm.tutorialStep, TutorialStep::Control); }},
        {R"({"completedBosses":[2,7,-1,0]})",
         [](const GameManager& gm) {
             EXPECT_EQ(gm.completedBosses, (std::vector<BossType>{BossType::Third, BossType::First}));
         }},
        {R"({"cupCounter":-5})", [](const GameManager& gm) { EXPECT_EQ(gm.cupCounter, 0); }},
    };
    for (const auto& c : cases) {
        NewRun();
        Store("GameData", c.text);
        engine::LogCapture log;
        GameManager& gm = GameManager::Instance();
        gm.LoadData();
        SCOPED_TRACE(c.text);
        c.check(gm);
        EXPECT_TRUE(Mentions(log, engine::LogLevel::Warning, "Saved record \"GameData\"")) << c.text;
        // A corrected record still counts as readable, so no copy is set aside.
        EXPECT_FALSE(Prefs().HasKey("GameData.unreadable")) << c.text;
    }
}

TEST_F(GameDataTest, ValuesInsideTheirRangesAreReadWithoutAWarning) {
    // Step 5, boss 4 and zero cups are valid, so a range check that is one too strict would log a
    // warning here.
    Store("GameData", R"({"tutorialStep":5,"completedBosses":[4,0],"cupCounter":0,"indexCurrentWorld":4})");
    engine::LogCapture log;
    GameManager& gm = GameManager::Instance();
    gm.LoadData();
    EXPECT_EQ(gm.completedBosses, (std::vector<BossType>{BossType::Fifth, BossType::First}));
    EXPECT_EQ(gm.indexCurrentWorld, 4);
    EXPECT_FALSE(Mentions(log, engine::LogLevel::Warning, "Saved record"));
}

TEST_F(GameDataTest, ARecordWhoseTextHoldsANulByteIsKeptAsideAsUnreadable) {
    // Joined from pieces because a plain literal would end at the NUL byte when converted to a
    // string. The part before it is a valid record, so a reader that stopped there would set the
    // counter to 5 instead of leaving 7.
    const std::string text = std::string(R"({"cupCounter":5})") + '\0' + "garbage";
    Store("GameData", text);
    GameManager& gm = GameManager::Instance();
    gm.cupCounter = 7;
    engine::LogCapture log;
    gm.LoadData();
    EXPECT_EQ(gm.cupCounter, 7);
    // The comparison covers the full length, so the copy must keep the NUL byte and the text
    // behind it.
    EXPECT_EQ(Prefs().GetString("GameData.unreadable"), text);
    EXPECT_TRUE(Mentions(log, engine::LogLevel::Warning, "NUL"));
}

// Each save is on disk at once: another reader of the file sees it while this run goes on.
TEST_F(GameDataTest, ASaveIsOnDiskBeforeTheRunEnds) {
    GameManager& gm = GameManager::Instance();
    gm.impactForce = 4242;
    gm.SaveData();
    // A separate store on the same file does not share the first one's memory, so it can only find
    // 4242 if the save has reached the file.
    engine::Preferences second(File());
    EXPECT_NE(second.GetString("GameData").find(R"("impactForce":4242)"), std::string::npos);
}

}  // namespace
