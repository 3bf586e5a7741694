/*
 * Takes the player's saved record through its whole life: first-run values, saving, the two
 * resets, and stored text that is damaged or out of range. A test puts text under the "Progress"
 * key, or saves a record there, and then a SaveLoad reads it back. LoadProgress only returns a
 * record; SetProgress makes it the current one, which Progress() hands out and SaveProgress
 * writes. Tests that save therefore load and set first. Platform and system language shape a fresh
 * record, so they are chosen before loading.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Platform/Platform.h"
#include "src/core/DataExtentions.h"
#include "src/core/SaveLoad.h"
#include "tests/core/GameFixture.h"

namespace {

// Compared as a whole string, so key order and number format count too: a new or renamed field in
// the record means changing this text. Sensitivity 2.0 and language 0 are the desktop and English
// values that the fixture's SetUp selects.
constexpr const char* FreshDesktopEnglish =
    R"({"sessionProgress":{"position":{"X":0.0,"Y":0.0,"Z":0.0},"rotation":{"X":0.0,"Y":0.0,"Z":0.0},)"
    R"("checkpoints":[]},"rewardProgress":{"lastReward":"","rewardCounter":0},)"
    R"("settings":{"music":1.0,"sounds":1.0,"sensitivity":2.0,"language":0}})";

using ProgressTest = GameFixture;

TEST_F(ProgressTest, AFreshDesktopEnglishRecordHasTheExactText) {
    EXPECT_EQ(DataExtentions::ToJson(Progress{}), FreshDesktopEnglish);
}

TEST_F(ProgressTest, FirstRunSettingsFollowThePlatformAndSystemLanguage) {
    struct Case {
        bool mobile;
        engine::SystemLanguage system;
        float sensitivity;
        Language language;
    };
    // Sensitivity depends on the platform alone, 3 on mobile and 2 on desktop. German and Unknown
    // have no match among the game's languages here and fall back to English.
    const Case cases[] = {
        {true, engine::SystemLanguage::Russian, 3.0f, Language::Russian},
        {false, engine::SystemLanguage::German, 2.0f, Language::English},
        {false, engine::SystemLanguage::Turkish, 2.0f, Language::Turkish},
        {true, engine::SystemLanguage::Unknown, 3.0f, Language::English},
    };
    for (const Case& c : cases) {
        engine::Platform::SetMobile(c.mobile);
        engine::Platform::SetSystemLanguage(c.system);
        // Nothing is saved in this loop, so each pass still finds no stored record and builds its
        // values from the platform settings just made.
        SaveLoad saveLoad;
        const auto progress = saveLoad.LoadProgress();
        EXPECT_EQ(progress->settings.sensitivity, c.sensitivity);
        EXPECT_EQ(progress->settings.language, c.language);
        EXPECT_EQ(progress->settings.music, 1.0f);
        EXPECT_EQ(progress->settings.sounds, 1.0f);
    }
}

TEST_F(ProgressTest, AnEmptyStoredTextGivesAFreshRecordAndStaysUntilTheFirstSave) {
    Store("Progress", "");
    SaveLoad saveLoad;
    // Loading must not write back. The stored text stays as it was until SaveProgress replaces it
    // with the full record.
    saveLoad.SetProgress(saveLoad.LoadProgress());
    EXPECT_TRUE(saveLoad.Progress()->sessionProgress.checkpoints.empty());
    EXPECT_TRUE(Prefs().HasKey("Progress"));
    EXPECT_EQ(Prefs().GetString("Progress"), "");
    saveLoad.SaveProgress();
    EXPECT_EQ(Prefs().GetString("Progress"), FreshDesktopEnglish);
}

TEST_F(ProgressTest, SaveProgressStoresCallsBackAndLogsTheText) {
    SaveLoad saveLoad;
    saveLoad.SetProgress(saveLoad.LoadProgress());
    int calls = 0;
    saveLoad.OnGameSaved = [&] { ++calls; };
    // The capture starts before the first save, so the Info message with the stored text falls
    // inside it.
    engine::LogCapture log;
    saveLoad.SaveProgress();
    const std::string first = Prefs().GetString("Progress");
    saveLoad.SaveProgress();
    EXPECT_EQ(Prefs().GetString("Progress"), first);  // two saves without changes store the same text
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, first));
}

TEST_F(ProgressTest, ResetSessionProgressKeepsTheRewardClockAndSettings) {
    SaveLoad saveLoad;
    saveLoad.SetProgress(saveLoad.LoadProgress());
    Progress& progress = *saveLoad.Progress();
    progress.sessionProgress.position = Vector3Data(4, 5, 6);
    progress.sessionProgress.rotation = Vector3Data(0, 90, 0);
    progress.sessionProgress.checkpoints = {"a", "b"};
    progress.rewardProgress.lastReward = "12/27/2026 10:00:00";
    progress.rewardProgress.rewardCounter = 1;
    progress.settings.music = 0.3f;
    saveLoad.SaveProgress();

    // No SaveProgress follows, so the reset has to store the record itself. The new run then reads
    // it through a new SaveLoad, which shares no memory with the old one.
    saveLoad.ResetSessionProgress();
    NewRun();
    SaveLoad reloaded;
    const auto stored = reloaded.LoadProgress();
    EXPECT_TRUE(stored->sessionProgress.checkpoints.empty());
    EXPECT_EQ(stored->sessionProgress.position.X, 0.0f);
    EXPECT_EQ(stored->sessionProgress.rotation.Y, 0.0f);
    EXPECT_EQ(stored->rewardProgress.lastReward, "12/27/2026 10:00:00");
    EXPECT_EQ(stored->rewardProgress.rewardCounter, 1);
    EXPECT_EQ(stored->settings.music, 0.3f);
}

TEST_F(ProgressTest, ResetAllProgressStoresAFreshRecord) {
    SaveLoad saveLoad;
    auto loaded = saveLoad.LoadProgress();
    loaded->settings.music = 0.5f;
    saveLoad.SetProgress(loaded);
    saveLoad.ResetAllProgress();
    // The reset puts a new record in place instead of clearing the old one, so a pointer taken
    // earlier no longer leads to the current record and Progress() has to be asked again.
    EXPECT_NE(saveLoad.Progress(), loaded);
    EXPECT_EQ(Prefs().GetString("Progress"), FreshDesktopEnglish);
}

TEST_F(ProgressTest, AnUnreadableRecordGivesAFreshOneAndIsKeptAside) {
    // Music must be a number, and one value of the wrong type gives up the whole record. The
    // original text is copied to a second key, so a later save under "Progress" does not destroy
    // it.
    Store("Progress", R"({"settings":{"music":"loud"}})");
    SaveLoad saveLoad;
    engine::LogCapture log;
    const auto progress = saveLoad.LoadProgress();
    EXPECT_EQ(progress->settings.music, 1.0f);
    EXPECT_EQ(Prefs().GetString("Progress.unreadable"), R"({"settings":{"music":"loud"}})");
    EXPECT_EQ(log.Records().size(), 1u);
}

TEST_F(ProgressTest, AKeyMissingInsideAValidRecordKeepsItsFreshValue) {
    // Mobile is set so that the missing sensitivity shows its source: it comes back as the mobile
    // first-run value 3, not the desktop 2.
    engine::Platform::SetMobile(true);
    Store("Progress", R"({"settings":{"music":0.25}})");
    SaveLoad saveLoad;
    const auto progress = saveLoad.LoadProgress();
    EXPECT_EQ(progress->settings.music, 0.25f);
    EXPECT_EQ(progress->settings.sounds, 1.0f);
    EXPECT_EQ(progress->settings.sensitivity, 3.0f);
}

// A respawn pose that no checkpoint could have written (3e38 on one axis reaches the UI as a NaN)
// is no pose: the spawn point is used, with a warning. The checkpoints taken stay.
TEST_F(ProgressTest, ARespawnPoseFarOutsideTheWorldIsReadAsNoPose) {
    // One bad axis discards position and rotation together: in the last case the position is fine,
    // yet it is zeroed because of the rotation. The second case is an ordinary finite number, so
    // the check is on distance and not only on overflow.
    const char* cases[] = {
        R"({"sessionProgress":{"position":{"X":3e38,"Y":1.0,"Z":2.0},"checkpoints":["a"]}})",
        R"({"sessionProgress":{"position":{"X":1.0,"Y":-200000.0,"Z":2.0},"checkpoints":["a"]}})",
        R"({"sessionProgress":{"position":{"X":1.0,"Y":1.0,"Z":2.0},"rotation":{"X":0.0,"Y":-3e38,"Z":0.0},"checkpoints":["a"]}})",
    };
    for (const char* text : cases) {
        Store("Progress", text);
        SaveLoad saveLoad;
        engine::LogCapture log;
        const auto progress = saveLoad.LoadProgress();
        const SessionProgress& session = progress->sessionProgress;
        EXPECT_EQ(DataExtentions::ToJson(session.position), R"({"X":0.0,"Y":0.0,"Z":0.0})") << text;
        EXPECT_EQ(DataExtentions::ToJson(session.rotation), R"({"X":0.0,"Y":0.0,"Z":0.0})") << text;
        EXPECT_EQ(session.checkpoints, std::vector<std::string>{"a"}) << text;
        EXPECT_TRUE(Mentions(log, engine::LogLevel::Warning, "respawn pose")) << text;
    }
}

TEST_F(ProgressTest, ARespawnPoseInsideTheWorldIsKept) {
    Store("Progress", R"({"sessionProgress":{"position":{"X":50.0,"Y":-20.0,"Z":3000.0},"rotation":{"X":0.0,"Y":270.0,"Z":0.0}}})");
    SaveLoad saveLoad;
    engine::LogCapture log;
    const auto progress = saveLoad.LoadProgress();
    // 3000 on one axis and a yaw of 270 pass unchanged, so the limit must leave room for far
    // checkpoints and full turns.
    EXPECT_EQ(progress->sessionProgress.position.Z, 3000.0f);
    EXPECT_EQ(progress->sessionProgress.rotation.Y, 270.0f);
    EXPECT_FALSE(Mentions(log, engine::LogLevel::Warning, "respawn pose"));
}

TEST_F(ProgressTest, AnUnknownLanguageOrANegativeClaimCountIsReadAsItsDefaultWithAWarning) {
    const struct {
        const char* text;
        const char* warning;
    } cases[] = {
        {R"({"settings":{"language":7}})", "language 7"},
        {R"({"settings":{"language":-1}})", "language -1"},
        {R"({"rewardProgress":{"rewardCounter":-3}})", "rewardCounter -3"},
    };
    for (const auto& c : cases) {
        // Russian is set so the fallback can be told apart from a first-run value: language 7 must
        // give English, while a fresh record would give Russian.
        engine::Platform::SetSystemLanguage(engine::SystemLanguage::Russian);
        Store("Progress", c.text);
        SaveLoad saveLoad;
        engine::LogCapture log;
        const auto progress = saveLoad.LoadProgress();
        EXPECT_GE(static_cast<int>(progress->settings.language), 0) << c.text;
        // The rewardCounter case stores no language, so it keeps the first-run one and English is
        // not expected there.
        if (std::string(c.text).find("language") != std::string::npos) {
            EXPECT_EQ(progress->settings.language, Language::English) << c.text;
        }
        EXPECT_EQ(progress->rewardProgress.rewardCounter, 0) << c.text;
        EXPECT_TRUE(Mentions(log, engine::LogLevel::Warning, c.warning)) << c.text;
    }
}

TEST_F(ProgressTest, ARecordWhoseTextHoldsANulByteIsKeptAsideAsUnreadable) {
    // The NUL is appended to a std::string because a C string would end at it. If storage or
    // parser stopped there, the rest would be valid and music would be 0.5 instead of 1.
    const std::string text = std::string(R"({"settings":{"music":0.5}})") + '\0';
    Store("Progress", text);
    SaveLoad saveLoad;
    const auto progress = saveLoad.LoadProgress();
    EXPECT_EQ(progress->settings.music, 1.0f);
    EXPECT_EQ(Prefs().GetString("Progress.unreadable"), text);
}

// Each save is on disk at once: another reader of the file sees it while this run goes on.
TEST_F(ProgressTest, ASaveIsOnDiskBeforeTheRunEnds) {
    SaveLoad saveLoad;
    saveLoad.SetProgress(saveLoad.LoadProgress());
    saveLoad.Progress()->settings.music = 0.5f;
    saveLoad.SaveProgress();
    // Opens the same file a second time while the engine still runs. Ending the run saves as well,
    // so checking after NewRun would not show that SaveProgress wrote it.
    engine::Preferences second(File());
    EXPECT_NE(second.GetString("Progress").find(R"("music":0.5)"), std::string::npos);
}

}  // namespace
