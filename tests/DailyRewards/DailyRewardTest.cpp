/*
 * Loads the gameplay scene over a stored claim record, with the clock frozen, and checks when the
 * daily reward is offered, what a claim pays and saves, and how the panel stops and resumes the
 * game. Storage has to be filled before the scene loads. A day's reward has to be replaced between
 * the load and the first Step, because the start steps in that frame read it. Whether the reward
 * is due is settled at the start; the countdown that follows runs on game time and opens nothing
 * when it ends.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "tests/support/LogCapture.h"
#include "engine/Platform/Cursor.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "tests/DailyRewards/RewardsFixture.h"

namespace {

class DailyRewardTest : public RewardsFixture {
protected:
    // The culture and the cursor lock are set through static calls and would outlast the test, so
    // both go back to their defaults before the next one runs.
    void TearDown() override {
        engine::Culture::SetCurrent(engine::Culture::Invariant());
        engine::Cursor::SetLockState(engine::CursorLockMode::None);
        RewardsFixture::TearDown();
    }

    // Gives the live record of the current run, so it can be used only once the scene has been
    // loaded.
    RewardProgress& Record() { return EntryPoint::Instance->Progress()->rewardProgress; }

    // Loads the scene and gives the first day the record before its start steps run.
    void StartWithFirstDay(RewardData day) {
        LoadGameplayAsNewPlayer();
        Daily()._items[0]->_rewardData = day;
        Step();
    }

    // Sends a real press and release through the pointer router, so the button has to be on screen
    // for the claim to happen.
    void ClaimButton() { Click(*Daily()._claimButton); }

    // Looks for part of a message, and only among records of exactly the Warning level; an error
    // with the same text does not count.
    static bool Warned(const engine::LogCapture& log, const std::string& part) {
        for (const engine::LogRecord& record : log.Records())
            if (record.level == engine::LogLevel::Warning && record.message.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(DailyRewardTest, AFreshRecordOffersTheRewardAtOnceWithTheFirstDayHighlighted) {
    // Locked beforehand, so that the unlocked cursor found below must be the panel's doing and not
    // the default.
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
    Start();
    EXPECT_TRUE(DailyShown());
    EXPECT_EQ(HighlightedDay(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the panel stops the game";
    EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::None) << "and frees the pointer";
}

// The fixture's Day is protected, so the case tables outside the class use this one. Inside the
// test bodies the inherited member hides it.
constexpr std::int64_t Day = 86400;

// When the reward is not due, the countdown should start at the day's length minus the seconds
// since the claim: an hour ago gives 86400 - 3600 = 82800.
struct DueCase {
    const char* name;
    std::int64_t secondsAgo;  // negative: the stored time lies in the future
    bool due;
    float timer;  // the countdown's start when not due
};

class DailyRewardDueTest : public DailyRewardTest, public ::testing::WithParamInterface<DueCase> {};

// The limit is inclusive: exactly 86400 s is due, and 86399 s still leaves one second. The stored
// count of 1 means one day has been claimed, so the highlighted position is 1, the second day.
TEST_P(DailyRewardDueTest, TheRewardIsDueOnceTheWaitHasPassedSinceTheLastClaim) {
    const DueCase& c = GetParam();
    StoreReward(Ago(c.secondsAgo), 1);
    Start();
    EXPECT_EQ(DailyShown(), c.due);
    EXPECT_EQ(engine::Time::TimeScale(), c.due ? 0.0f : 1.0f);
    if (c.due) {
        EXPECT_EQ(HighlightedDay(), 1);
    } else {
        EXPECT_FLOAT_EQ(Daily().Timer(), c.timer);
    }
}

// A claim time in the future counts as negative elapsed time. An hour ahead gives a wait of 86400
// + 3600 = 90000 s, longer than a whole day, rather than an error or an instant reward.
INSTANTIATE_TEST_SUITE_P(Clock, DailyRewardDueTest,
                         ::testing::Values(DueCase{"ExactlyADayAgo", Day, true, 0.0f},
                                           DueCase{"OneSecondShortOfADay", Day - 1, false, 1.0f},
                                           DueCase{"AnHourAgo", 3600, false, Day - 3600.0f},
                                           DueCase{"TwoDaysAgo", 2 * Day, true, 0.0f},
                                           DueCase{"AnHourInTheFuture", -3600, false, Day + 3600.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardTest, MovingTheClockOnByADayOffersTheNextDayAtTheNextStart) {
    Start();
    ClaimButton();
    EXPECT_FALSE(DailyShown());
    EXPECT_EQ(Record().rewardCounter, 1);

    // The two moves of the clock add up to 86399 + 1 = 86400 s. The run in between claims nothing,
    // so the wait is still measured from the first claim.
    NewRun();
    FreezeClock();
    AdvanceClock(Day - 1);
    Start();
    EXPECT_FALSE(DailyShown()) << "a second short of a day is not yet due";

    NewRun();
    FreezeClock();
    AdvanceClock(1);  // a whole day after the claim
    Start();
    EXPECT_TRUE(DailyShown());
    EXPECT_EQ(HighlightedDay(), 1);
}

TEST_F(DailyRewardTest, ADayOfAHundredCupsPaysThreeHundredInTheThirdWorldAndTheLabelSaysSo) {
    LoadGameplayAsNewPlayer();
    // The world is set before the first frame because the day's label is drawn in it and already
    // includes the world's factor: 100 times 3 gives 300.
    GameManager::Instance().indexCurrentWorld = 2;
    Daily()._items[0]->_rewardData = RewardData{100, 1, RewardType::Cups};
    Step();
    EXPECT_EQ(Daily()._items[0]->_rewardText->text, "300");

    const int before = GameManager::Instance().cupCounter;
    int cupsUpdates = 0;
    GameManager::Instance().OnCupsUpdate.Subscribe([&] { ++cupsUpdates; });
    ClaimButton();
    EXPECT_EQ(GameManager::Instance().cupCounter, before + 300);
    // A claim raises the cup event exactly once, so listeners do not react twice to one payment.
    EXPECT_EQ(cupsUpdates, 1);
    EXPECT_EQ(GameManager::Instance().cupCounterText->text, std::to_string(before + 300));
}

// Five billion is beyond the range of 32 bits, so a sum made in a narrower type would show up as a
// wrong total.
TEST_F(DailyRewardTest, AForceDayAddsIn64BitsAndRedrawsTheForceCounter) {
    LoadGameplayAsNewPlayer();
    GameManager::Instance().impactForce = 5'000'000'000;
    Daily()._items[0]->_rewardData = RewardData{250, 1, RewardType::Force};
    Step();
    std::vector<std::int64_t> forces;
    GameManager::Instance().OnForceUpdate.Subscribe([&](std::int64_t force) { forces.push_back(force); });
    ClaimButton();
    EXPECT_EQ(GameManager::Instance().impactForce, 5'000'000'250);
    // The event carries the new total, not the 250 that were added.
    EXPECT_EQ(forces, std::vector<std::int64_t>{5'000'000'250});
    EXPECT_EQ(GameManager::Instance().impactForceText->text, "5.0B");
}

TEST_F(DailyRewardTest, AClaimPaysSavesProgressThenGameDataClosesThePanelAndResumes) {
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
    StartWithFirstDay(RewardData{40, 1, RewardType::Cups});
    std::string gameDataWhenProgressSaved;
    // Keeps a copy of the stored game data at the moment the progress is saved. Had the game data
    // been written first, the copy would already contain the 40 cups.
    EntryPoint::Instance->SaveLoad().OnGameSaved = [&] { gameDataWhenProgressSaved = Prefs().GetString("GameData"); };
    ClaimButton();

    EXPECT_EQ(gameDataWhenProgressSaved.find(R"("cupCounter":40)"), std::string::npos)
        << "\"Progress\" is written before \"GameData\"";
    EXPECT_NE(Prefs().GetString("GameData").find(R"("cupCounter":40)"), std::string::npos);
    const std::string progress = Prefs().GetString("Progress");
    // The clock is frozen, so the claim time equals Ago(0) to the second and the stored text can
    // be compared whole.
    EXPECT_NE(progress.find(R"("lastReward":")" + Ago(0) + R"(","rewardCounter":1)"), std::string::npos) << progress;
    EXPECT_FALSE(DailyShown());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::Locked);
    // The countdown starts again from a full day as soon as the claim is made.
    EXPECT_FLOAT_EQ(Daily().Timer(), Day);
}

// The frozen 15:04:05 is written as 3:04:05 PM with the month first, so the stored text depends on
// the culture in force at the claim.
TEST_F(DailyRewardTest, TheClaimTimeIsWrittenInTheCulturesGeneralFormInUtc) {
    engine::Culture::SetCurrent(engine::Culture::FromName("en-US"));
    Start();
    ClaimButton();
    EXPECT_EQ(Record().lastReward, "12/27/2026 3:04:05 PM");
}

// The stored claim leaves 2 s to wait, and the 240 frames run past that. The countdown stops at 0
// instead of going negative, and the panel stays closed until another start.
TEST_F(DailyRewardTest, WhenTheCountdownEndsDuringPlayNothingIsShown) {
    StoreReward(Ago(Day - 2), 3);
    Start();
    ASSERT_FALSE(DailyShown());
    for (int i = 0; i < 4 * 60; ++i) Step();
    EXPECT_EQ(Daily().Timer(), 0.0f);
    EXPECT_FALSE(DailyShown());
}

// The countdown uses scaled time, so 180 frames at scale 0 leave all of its 82800 s.
TEST_F(DailyRewardTest, TheCountdownStandsStillWhileTheGameIsStopped) {
    StoreReward(Ago(3600), 3);
    Start();
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 3 * 60; ++i) Step();
    EXPECT_FLOAT_EQ(Daily().Timer(), Day - 3600.0f);
}

// The end of the cycle: with as many claims as days, no day would be highlighted and the claim
// would pay nothing while the game stayed stopped; the cycle starts again at the first day.
TEST_F(DailyRewardTest, AfterTheLastDayTheCycleStartsAgainAtTheFirstDay) {
    const int days = 7;
    StoreReward(Ago(Day), days);
    LoadGameplayAsNewPlayer();
    // The stored count marks the end of the cycle only if the scene really has seven days, so the
    // test stops here otherwise.
    ASSERT_EQ(Daily()._items.size(), static_cast<std::size_t>(days));
    Daily()._items[0]->_rewardData = RewardData{25, 1, RewardType::Cups};
    Step();
    EXPECT_EQ(HighlightedDay(), 0);
    const int before = GameManager::Instance().cupCounter;
    ClaimButton();
    EXPECT_EQ(GameManager::Instance().cupCounter, before + 25);
    // The count begins again at 1 after this claim; it does not go on to 8.
    EXPECT_EQ(Record().rewardCounter, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// The seventh claim stores 7 and does not wrap. The count returns to the first day only when the
// next reward is offered, so 7 is a valid stored value.
TEST_F(DailyRewardTest, TheSeventhClaimLeavesTheCountAtSeven) {
    StoreReward(Ago(Day), 6);
    Start();
    EXPECT_EQ(HighlightedDay(), 6);
    ClaimButton();
    EXPECT_EQ(Record().rewardCounter, DailyReward::MaxRewardCounter());
}

struct CounterCase {
    const char* name;
    int stored;
    int highlighted;
};

class DailyRewardCounterTest : public DailyRewardTest, public ::testing::WithParamInterface<CounterCase> {};

// A count from an edited or damaged record is taken as the nearest valid one, with a warning.
TEST_P(DailyRewardCounterTest, AStoredCountOutsideTheDaysIsClampedWithAWarning) {
    const CounterCase& c = GetParam();
    StoreReward(Ago(Day), c.stored);
    // The capture starts before the scene loads, so warnings given while the record is read are
    // caught as well.
    engine::LogCapture log;
    LoadGameplayAsNewPlayer();
    // Storage may already have clamped a negative count; the panel still sees a valid one.
    const int seen = Record().rewardCounter;
    Step();
    EXPECT_EQ(HighlightedDay(), c.highlighted);
    // The warning is required only when the panel received a count outside 0 to 7. For a count
    // within that range the log is not checked.
    if (seen != std::clamp(seen, 0, 7)) {
        EXPECT_TRUE(Warned(log, "claim count"));
    }
}

// 12 is taken as 7, which is the end of the cycle and so highlights position 0; -3 is taken as 0;
// 4 stays as it is.
INSTANTIATE_TEST_SUITE_P(Records, DailyRewardCounterTest,
                         ::testing::Values(CounterCase{"PastTheLastDay", 12, 0}, CounterCase{"Negative", -3, 0},
                                           CounterCase{"InRange", 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardTest, ACountPastTheDaysIsReportedBeforeTheCycleStartsAgain) {
    StoreReward(Ago(Day), 12);
    engine::LogCapture log;
    Start();
    // The message has to name the stored 12, not the 7 it is clamped to, so the original value can
    // still be found in the log.
    EXPECT_TRUE(Warned(log, "claim count 12"));
}

// A claim time written under another culture, or edited by hand, must neither crash nor block
// the panel: the invariant form is tried, and failing that the reward is offered.
TEST_F(DailyRewardTest, AClaimTimeWrittenInTheInvariantFormStillReadsAfterTheCultureChanged) {
    // Ago formats in the current culture, so the record has to be stored before the culture is
    // changed.
    StoreReward(Ago(3600), 2);  // written while the culture was invariant
    engine::Culture::SetCurrent(engine::Culture::FromName("ru-RU"));
    Start();
    EXPECT_FALSE(DailyShown());
    EXPECT_FLOAT_EQ(Daily().Timer(), Day - 3600.0f);
}

// Read with the month first, this text would have a month 27, so neither the current form nor the
// invariant one fits. The stored count still decides the day, and the claim replaces the text with
// one that can be read.
TEST_F(DailyRewardTest, AnUnreadableClaimTimeLogsAWarningAndOffersTheReward) {
    StoreReward("27.12.2026 15:04:05", 2);  // Russian form, read in en-US
    engine::Culture::SetCurrent(engine::Culture::FromName("en-US"));
    engine::LogCapture log;
    Start();
    EXPECT_TRUE(Warned(log, "cannot be read"));
    EXPECT_TRUE(DailyShown());
    EXPECT_EQ(HighlightedDay(), 2);
    ClaimButton();
    EXPECT_EQ(Record().lastReward, "12/27/2026 3:04:05 PM");
}

}  // namespace
