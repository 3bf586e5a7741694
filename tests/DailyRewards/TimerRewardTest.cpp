/*
 * Runs the reward chest of the gameplay scene through its clock, its panel and its claims. The
 * chest's clock moves in whole ticks of one real second, even while the open panel holds the game
 * at time scale 0, and a reward can be claimed once the clock reaches its interval. The tests
 * replace reward data after the load but before the first Step, then open the panel and let time
 * pass. Many waits end half a second past a tick, so small rounding in the frame times cannot
 * change how many ticks have run.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/world/Trigger.h"
#include "tests/DailyRewards/RewardsFixture.h"

namespace {

// The reward chest of world 0 in the real gameplay scene, for a returning player.
class TimerRewardTest : public RewardsFixture {
protected:
    // Loads the scene, gives the first reward the record before anything reads it, and opens
    // the chest's panel so the rewards follow the clock.
    void StartWithFirstReward(TimerRewardData reward) {
        LoadGameplay();
        FirstItem()._rewardData = reward;
        Step();
        Chest().ShowRewardPanel();
        Step();
    }

    // Looks the item up afresh on each call, so it still gives a live object after a reload. The
    // list must not be empty.
    TimerRewardItem& FirstItem() { return *Items().front(); }
    std::vector<TimerRewardItem*> Items() {
        // The argument true includes inactive children, which matters because several tests fetch
        // the items while the panel is closed.
        return Chest()._rewardPanel->GetComponentsInChildren<TimerRewardItem>(true);
    }
    // Tells only whether the button is shown. A reward that has been claimed keeps its button, so
    // this stays true after the claim.
    bool Claimable(TimerRewardItem& item) { return item._rewardButton->gameObject().ActiveSelf(); }
    bool PanelShown() { return Chest()._rewardPanel->ActiveSelf(); }
};

TEST_F(TimerRewardTest, TheShippedChestHasAtLeastFourRewardsTheFirstWithinAMinute) {
    LoadGameplay();
    Step();
    ASSERT_GE(Items().size(), 4u);
    EXPECT_LE(FirstItem()._rewardData.timeInterval, 60);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(FirstItem()._timerText->text, "00:00:30") << "the time left shows before the first tick";
}

// After 59.5 s the clock has made 59 ticks and 60 - 59 = 1 second is left. The next second
// contains the tick to 60, which unlocks the reward. The label's parent and the button swap
// places: the first is shown while waiting, the second once the reward is ready.
TEST_F(TimerRewardTest, ARewardOfAMinuteUnlocksAtTheTickThatBringsTheClockToSixty) {
    StartWithFirstReward({20, 60, RewardType::Cups});
    StepSeconds(59.5f);
    EXPECT_FLOAT_EQ(Chest().Timer(), 59.0f);
    EXPECT_EQ(FirstItem()._timerText->text, "00:00:01");
    EXPECT_FALSE(Claimable(FirstItem()));
    EXPECT_TRUE(FirstItem()._timerText->transform().Parent()->gameObject().ActiveSelf());

    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Chest().Timer(), 60.0f);
    EXPECT_EQ(FirstItem()._timerText->text, "00:00:00");
    EXPECT_TRUE(Claimable(FirstItem()));
    EXPECT_FALSE(FirstItem()._timerText->transform().Parent()->gameObject().ActiveSelf());
}

// The panel has set the time scale to 0, yet 3.5 s of frames give three ticks, enough for an
// interval of 3. A clock on game time would never unlock anything while the panel is open.
TEST_F(TimerRewardTest, TheClockCountsRealSecondsWhileThePanelStopsTheGame) {
    StartWithFirstReward({20, 3, RewardType::Cups});
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    StepSeconds(3.5f);
    EXPECT_FLOAT_EQ(Chest().Timer(), 3.0f);
    EXPECT_TRUE(Claimable(FirstItem()));
}

TEST_F(TimerRewardTest, AfterForceSetTimerTheNextTickUnlocksEveryRewardOfSixtyOneSecondsOrLess) {
    LoadGameplay();
    std::vector<TimerRewardItem*> items = Items();
    ASSERT_GE(items.size(), 3u);
    // The three intervals surround the value the clock reaches: 61 lies right on it, 10 is well
    // below and 62 is one second short.
    items[0]->_rewardData = {1, 61, RewardType::Cups};
    items[1]->_rewardData = {1, 10, RewardType::Force};
    items[2]->_rewardData = {1, 62, RewardType::Cups};
    Step();
    Chest().ShowRewardPanel();
    // Half a second places the call between two ticks, so the full second after it contains
    // exactly one, from 60 to 61.
    StepSeconds(0.5f);
    Chest().ForceSetTimer();
    EXPECT_FLOAT_EQ(Chest().Timer(), 60.0f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Chest().Timer(), 61.0f);
    EXPECT_TRUE(Claimable(*items[0]));
    EXPECT_TRUE(Claimable(*items[1]));
    EXPECT_FALSE(Claimable(*items[2]));
}

// One tick has passed. 3690 - 1 = 3689 s is 1 h 1 min 29 s. 90001 - 1 = 90000 s is a day and one
// hour, and the label leaves the day out and shows only the hour.
TEST_F(TimerRewardTest, IntervalsOfAnHourOrMoreShowHoursAndDropWholeDays) {
    LoadGameplay();
    std::vector<TimerRewardItem*> items = Items();
    items[0]->_rewardData = {1, 3600 + 90, RewardType::Cups};
    items[1]->_rewardData = {1, 86400 + 3600 + 1, RewardType::Cups};
    Step();
    Chest().ShowRewardPanel();
    StepSeconds(1.5f);
    EXPECT_EQ(items[0]->_timerText->text, "01:01:29");
    EXPECT_EQ(items[1]->_timerText->text, "01:00:00");
}

TEST_F(TimerRewardTest, ACupRewardPaysUnscaledRaisesTheCupEventBeforeOnClaimAndKeepsThePanelOpen) {
    LoadGameplay();
    // In this world a world factor would turn the 30 cups into 90, so the exact 30 checked below
    // proves that none is applied.
    GameManager::Instance().indexCurrentWorld = 2;  // no world factor for timed rewards
    FirstItem()._rewardData = {30, 1, RewardType::Cups};
    Step();
    Chest().ShowRewardPanel();
    StepSeconds(1.5f);
    // Stops here if the reward is still locked, because a click on a hidden button would pay
    // nothing and make the later checks misleading.
    ASSERT_TRUE(Claimable(FirstItem()));

    std::vector<std::string> order;
    GameManager::Instance().OnCupsUpdate.Subscribe([&] { order.push_back("cups"); });
    Chest().SubscribeOnClaim([&] { order.push_back("claim"); });
    const int before = GameManager::Instance().cupCounter;
    engine::Button& button = *FirstItem()._rewardButton;
    Click(button);
    EXPECT_EQ(GameManager::Instance().cupCounter, before + 30);
    // The cups are announced first, so a listener to the claim runs after those that follow the
    // cup count.
    EXPECT_EQ(order, (std::vector<std::string>{"cups", "claim"}));
    EXPECT_TRUE(PanelShown()) << "claiming does not close the panel";

    // The first claim leaves the button in place but no longer interactable, so the second click
    // neither pays nor raises an event.
    Click(button);
    EXPECT_EQ(GameManager::Instance().cupCounter, before + 30) << "a reward is claimed once per run";
    EXPECT_EQ(order.size(), 2u);
    EXPECT_FALSE(button.interactable);
    EXPECT_TRUE(button.gameObject().ActiveSelf()) << "the used button stays shown";
}

// A force reward follows the same order as cups: the total grows by 15, the force event comes
// first and the claim second.
TEST_F(TimerRewardTest, AForceRewardRaisesTheForceEventBeforeOnClaim) {
    StartWithFirstReward({15, 1, RewardType::Force});
    StepSeconds(1.5f);
    std::vector<std::string> order;
    GameManager::Instance().OnForceUpdate.Subscribe([&](std::int64_t) { order.push_back("force"); });
    Chest().SubscribeOnClaim([&] { order.push_back("claim"); });
    const std::int64_t before = GameManager::Instance().impactForce;
    Click(*FirstItem()._rewardButton);
    EXPECT_EQ(GameManager::Instance().impactForce, before + 15);
    EXPECT_EQ(order, (std::vector<std::string>{"force", "claim"}));
}

TEST_F(TimerRewardTest, TheCloseButtonResumesTheGame) {
    StartWithFirstReward({1, 600, RewardType::Cups});
    Click(*Chest()._closeButton);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// The box carries nothing that marks it as a player, so whatever enters opens the panel. It spends
// two frames outside the volume first, so that the later move is a real entry. Being kinematic, it
// is not pulled down by gravity and stays where the test puts it.
TEST_F(TimerRewardTest, AnyColliderEnteringTheChestsVolumeOpensThePanel) {
    LoadGameplay();
    Step();
    engine::GameObject& box = engine::CreateGameObject("Box");
    box.transform().SetPosition(Chest().transform().Position() + glm::vec3(0.0f, 1.0f, 6.0f));
    box.AddComponent<engine::BoxCollider>();
    box.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    Step(2);
    ASSERT_FALSE(PanelShown());
    box.transform().SetPosition(Chest().transform().Position() + glm::vec3(0.0f, 1.0f, 0.0f));
    Step(2);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(TimerRewardTest, ReloadingTheSceneRestartsTheClockAndEveryRewardCanBeEarnedAgain) {
    StartWithFirstReward({5, 1, RewardType::Cups});
    StepSeconds(2.5f);
    Click(*FirstItem()._rewardButton);
    Chest().HideRewardPanel();

    // Loading the scene again brings back the shipped data, so the first reward needs its 30 s
    // instead of the 1 s set above.
    EntryPoint::Instance->SceneLoader().LoadGameplay();
    Step();
    Step();
    EXPECT_FLOAT_EQ(Chest().Timer(), 0.0f);
    EXPECT_FALSE(Claimable(FirstItem()));
    Chest().ShowRewardPanel();
    // 40 s passes the shipped 30 s, and the reward opens although it was claimed before the
    // reload: claims are kept for the run of the scene only.
    StepSeconds(40.0f);
    EXPECT_TRUE(Claimable(FirstItem())) << "the shipped first reward unlocks again";
}

}  // namespace
