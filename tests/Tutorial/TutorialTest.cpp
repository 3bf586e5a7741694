/*
 * Plays the tutorial in the loaded gameplay scene, from the control pages through training, fight,
 * shop and reward to the closing panel. A test stores a save with a step number, loads the scene,
 * waits for that step to open, then triggers what should end it and checks that the next step is
 * shown and stored. The steps share one guide line and listen to events of the GameManager, the
 * chest or shop items. Time scale, cursor and platform are global, so tests check them or put them
 * back.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Platform/Cursor.h"
#include "engine/Render/LineRenderer.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/Tutorial/ControlTutorial.h"
#include "src/Tutorial/FightTutorial.h"
#include "src/Tutorial/PathRenderer.h"
#include "src/Tutorial/RewardTutorial.h"
#include "src/Tutorial/ShopTutorial.h"
#include "src/Tutorial/TrainingTutorial.h"
#include "src/Tutorial/TutorialEvent.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/player/Player.h"
#include "src/Shop/BeltSkinShopItem.h"
#include "src/Shop/PetSkinShopItem.h"
#include "src/Shop/SkinShopItem.h"
#include "tests/DailyRewards/RewardsFixture.h"

namespace {

// The tutorial of the real gameplay scene, resumed at a stored step; today's daily reward is
// already claimed unless a test says otherwise.
class TutorialTest : public RewardsFixture {
protected:
    void TearDown() override {
        // The lock state is global, so it is released here to keep a test that locked the cursor
        // from affecting the next one.
        engine::Cursor::SetLockState(engine::CursorLockMode::None);
        RewardsFixture::TearDown();
    }

    // Starts a run whose "GameData" holds `gameData` and waits past the resume delay.
    void Resume(const std::string& gameData, bool dailyDue = false) {
        // Both keys have to be stored before the scene loads. An empty lastReward makes the daily
        // reward due, and an empty gameData stores no key at all, which gives a fresh game. One
        // frame runs after loading; the tests wait for the step to open with WaitGameSeconds.
        Store("Progress", R"({"rewardProgress":{"lastReward":")" + (dailyDue ? std::string() : Ago(60)) +
                              R"(","rewardCounter":1}})");
        if (!gameData.empty()) Store("GameData", gameData);
        LoadGameplayAsNewPlayer();
        Step();
    }
    // Turns seconds into frames at 60 per second. The added 0.5 rounds to the nearest frame, since
    // a float product may land just below a whole number: 0.6 gives 36 frames.
    void WaitGameSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    template <class T>
    T& Step_() {
        // Searches inactive objects as well, because the guide line is looked up while it is
        // hidden. The result is dereferenced unchecked, so the scene has to be loaded first.
        return *engine::FindObjectOfType<T>(true);
    }
    bool Shown(Tutorial& step) { return step._tutorialPanel->ActiveSelf(); }
    engine::GameObject& Line() { return Step_<PathRenderer>().gameObject(); }
    // Reads the number straight from the stored text. The key with its quotes and colon is 15
    // characters long, hence the offset, and stoi stops at the first character that is not a
    // digit. Returns -1 when nothing is saved or the key is absent.
    int StoredStep() {
        const std::string data = Prefs().GetString("GameData");
        const std::size_t at = data.find(R"("tutorialStep":)");
        return at == std::string::npos ? -1 : std::stoi(data.substr(at + 15));
    }
    void Next() { Click(*Step_<ControlTutorial>()._nextButton); }
};

TEST_F(TutorialTest, AFreshGameOpensTheControlsHalfASecondAfterTheStartWithTimeFrozen) {
    // Locked beforehand, so that finding it free at the end shows the panel released it.
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
    Resume("");
    auto& controls = Step_<ControlTutorial>();
    WaitGameSeconds(0.4f);
    EXPECT_FALSE(Shown(controls));
    // 24 frames and then 9 more bracket the half second: still closed after 0.4 s, open after 0.55
    // s.
    WaitGameSeconds(0.15f);
    EXPECT_TRUE(Shown(controls));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::None);
}

TEST_F(TutorialTest, TheStartWaitsWhileTheDailyRewardStopsTheGame) {
    Resume("", true);
    // Four times the normal delay, so a start that ignored the daily panel would be caught. After
    // the claim the usual 0.6 s is enough.
    WaitGameSeconds(2.0f);
    EXPECT_FALSE(Shown(Step_<ControlTutorial>()));
    Click(*Daily()._claimButton);
    WaitGameSeconds(0.6f);
    EXPECT_TRUE(Shown(Step_<ControlTutorial>()));
}

TEST_F(TutorialTest, TheLastNextPressLeavesTheControlsForTrainingAndSavesIt) {
    Resume("");
    WaitGameSeconds(0.6f);
    auto& controls = Step_<ControlTutorial>();
    // The presses below rely on three pages: two turn them and the third closes the panel.
    ASSERT_EQ(controls._texts.size(), 3u);
    Next();
    EXPECT_TRUE(controls._texts[1]->ActiveSelf());
    EXPECT_FALSE(controls._texts[0]->ActiveSelf());
    Next();
    EXPECT_TRUE(Shown(controls)) << "two presses still show the last page";
    Next();
    EXPECT_FALSE(Shown(controls));
    EXPECT_TRUE(Shown(Step_<TrainingTutorial>()));
    EXPECT_TRUE(Line().ActiveSelf());
    // Opening the pages froze time and freed the cursor; leaving them has to give both back, or
    // the player could not walk to the training.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::Locked);
    EXPECT_EQ(StoredStep(), 1);
    EXPECT_EQ(GameManager::Instance().tutorialStep, TutorialStep::Training);
}

TEST_F(TutorialTest, ThePagesShowTheTextsOfThePlatform) {
    for (bool mobile : {false, true}) {
        SCOPED_TRACE(mobile ? "mobile" : "desktop");
        NewRun();
        FreezeClock();
        // Set after the new run begins and before the scene loads, so the pages open with the
        // platform already decided.
        engine::Platform::SetMobile(mobile);
        Resume("");
        WaitGameSeconds(0.6f);
        engine::GameObject& page = *Step_<ControlTutorial>()._texts[0];
        EXPECT_EQ(FindByPath(page, "Mobile").ActiveSelf(), mobile);
        EXPECT_EQ(FindByPath(page, "Desktop").ActiveSelf(), !mobile);
    }
    engine::Platform::SetMobile(false);
}

TEST_F(TutorialTest, TrainingShowsTheForceAgainstTheGoalAndEndsAtIt) {
    Resume(R"({"tutorialStep":1,"impactForce":37})");
    WaitGameSeconds(0.6f);
    auto& training = Step_<TrainingTutorial>();
    ASSERT_TRUE(Shown(training));
    EXPECT_EQ(training._pointsText->text, "37/300");
    // 37 + 263 = 300, exactly the goal, so reaching it is enough to end the step.
    GameManager::Instance().AddForce(263);
    EXPECT_FALSE(Shown(training));
    EXPECT_EQ(training._pointsText->text, "37/300") << "updates at the goal leave the label";
    EXPECT_TRUE(Shown(Step_<FightTutorial>()));
    EXPECT_EQ(StoredStep(), 2);
}

TEST_F(TutorialTest, TrainingStartedAtTheGoalEndsAtOnceAndLaterForceLeavesTheTutorialAlone) {
    Resume(R"({"tutorialStep":1,"impactForce":350})");
    WaitGameSeconds(0.6f);
    EXPECT_FALSE(Shown(Step_<TrainingTutorial>()));
    EXPECT_TRUE(Shown(Step_<FightTutorial>()));
    EXPECT_EQ(StoredStep(), 2);
    // The training step is over, so more force must neither end the fight step nor move the stored
    // progress again.
    GameManager::Instance().AddForce(10);
    EXPECT_TRUE(Shown(Step_<FightTutorial>()));
    EXPECT_EQ(GameManager::Instance().tutorialStep, TutorialStep::Fight);
}

TEST_F(TutorialTest, ATimedRewardPaidInCupsEndsTheFightStepLikeAWin) {
    Resume(R"({"tutorialStep":2})");
    WaitGameSeconds(0.6f);
    ASSERT_TRUE(Shown(Step_<FightTutorial>()));
    // No fight takes place: the chest's five cups alone move the tutorial from step 2 to step 3.
    Chest().Claim(5, RewardType::Cups);
    EXPECT_FALSE(Shown(Step_<FightTutorial>()));
    EXPECT_TRUE(Shown(Step_<ShopTutorial>()));
    EXPECT_EQ(StoredStep(), 3);
}

TEST_F(TutorialTest, TheShopStepEndsOnlyOnABeltOfItsList) {
    // Plenty of cups, so that price does not decide which purchases go through.
    Resume(R"({"tutorialStep":3,"cupCounter":1000000})");
    auto& shop = Step_<ShopTutorial>();
    auto belts = engine::CurrentScene().FindObjectsOfType<BeltSkinShopItem>(true);
    ASSERT_GE(belts.size(), 2u);
    // Replaced before the step opens, so it waits for the first belt alone and the second can
    // serve as the wrong one.
    shop._belts = {belts[0]};  // the list the step waits on
    WaitGameSeconds(0.6f);
    ASSERT_TRUE(Shown(shop));
    EXPECT_FALSE(Shown(Step_<TrainingTutorial>()));
    EXPECT_FALSE(Shown(Step_<FightTutorial>()));

    belts[1]->BuySkin();
    EXPECT_TRUE(Shown(shop)) << "a belt not in the list";
    for (auto* pet : engine::CurrentScene().FindObjectsOfType<PetSkinShopItem>(true)) pet->BuySkin();
    for (auto* skin : engine::CurrentScene().FindObjectsOfType<SkinShopItem>(true)) skin->BuySkin();
    EXPECT_TRUE(Shown(shop)) << "pets and skins";
    belts[0]->BuySkin();
    EXPECT_FALSE(Shown(shop));
    EXPECT_TRUE(Shown(Step_<RewardTutorial>()));
    EXPECT_TRUE(Line().ActiveSelf()) << "the reward step took the line over";
    EXPECT_EQ(StoredStep(), 4);
    // A finished step must take its listener off the belt; otherwise a later purchase would reach
    // it again.
    EXPECT_EQ(belts[0]->OnBuy.Count(), 0u);
}

TEST_F(TutorialTest, TheRewardStepSetsTheChestToAMinuteAndItsClaimClosesTheTutorial) {
    Resume(R"({"tutorialStep":4})", true);
    StepSeconds(70.0f);  // the daily panel holds the game; the chest's clock runs on
    // The timer counts up even while the game is held, so it is already past a minute. Finding
    // exactly 60 afterwards means the step set it back, not that the clock happened to get there.
    EXPECT_GE(Chest().Timer(), 69.0f);
    Click(*Daily()._claimButton);
    WaitGameSeconds(0.6f);
    auto& reward = Step_<RewardTutorial>();
    ASSERT_TRUE(Shown(reward));
    EXPECT_FLOAT_EQ(Chest().Timer(), 60.0f);

    Chest().ShowRewardPanel();
    StepSeconds(1.5f);
    auto items = Chest()._rewardPanel->GetComponentsInChildren<TimerRewardItem>(true);
    ASSERT_FALSE(items.empty());
    Click(*items.front()->_rewardButton);
    EXPECT_EQ(StoredStep(), 5);
    EXPECT_FALSE(Shown(reward));
    EXPECT_FALSE(Line().ActiveSelf());
    // The claim has ended and stored the step, but the closing panel waits for the reward panel to
    // go. Its half second starts only then: hidden after 0.4 s, open after 0.6 s.
    StepSeconds(2.0f);
    EXPECT_FALSE(reward._completePanel->ActiveSelf()) << "the reward panel still holds the game";

    Click(*Chest()._closeButton);
    WaitGameSeconds(0.4f);
    EXPECT_FALSE(reward._completePanel->ActiveSelf());
    WaitGameSeconds(0.2f);
    EXPECT_TRUE(reward._completePanel->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Click(*reward._completeButton);
    EXPECT_FALSE(reward._completePanel->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(TutorialTest, ACompletedTutorialOpensNothing) {
    Resume(R"({"tutorialStep":5})");
    // Far beyond the half second after which a pending step would open.
    WaitGameSeconds(3.0f);
    for (Tutorial* step : engine::CurrentScene().FindObjectsOfType<Tutorial>(true)) EXPECT_FALSE(Shown(*step));
    EXPECT_FALSE(Line().ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(TutorialTest, TheGuideLineRunsFromAboveThePlayerToAboveTheGoalAndFollowsThePlayer) {
    Resume(R"({"tutorialStep":1})");
    WaitGameSeconds(0.6f);
    auto& line = *Line().GetComponent<engine::LineRenderer>();
    // The line follows the object carrying the character controller, found through the player's
    // children, so this is the transform the test has to move.
    engine::Transform& capsule =
        GameManager::Instance().player->gameObject().GetComponentInChildren<engine::CharacterController>()->transform();
    const glm::vec3 up(0.0f, 0.3f, 0.0f);
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_TRUE(near(line.GetPosition(1), Step_<TrainingTutorial>()._target->Position() + up));
    capsule.SetPosition({2.0f, 0.1f, 3.0f});
    Step();
    EXPECT_TRUE(near(line.GetPosition(0), capsule.Position() + up));

    // 400 is past the training goal of 300, so the fight step begins and the line's far end moves
    // to the new target while the near end stays with the player.
    GameManager::Instance().AddForce(400);  // the fight step takes the same line
    Step();
    EXPECT_TRUE(near(line.GetPosition(1), Step_<FightTutorial>()._target->Position() + up));
}

TEST_F(TutorialTest, WithoutAGoalTheGuideLineDrawsNothing) {
    Resume(R"({"tutorialStep":5})");
    // Switched on by hand, as a completed tutorial leaves it hidden. Without a goal the renderer
    // itself has to be disabled, although its object is active.
    Line().SetActive(true);
    Step();
    EXPECT_FALSE(Line().GetComponent<engine::LineRenderer>()->enabled());
}

// GameManager outlives the scene: a step still listening when the scene is loaded again must
// not stay in its lists.
TEST_F(TutorialTest, ReloadingTheSceneTakesTheListeningStepsOffTheLastingGameManager) {
    Resume(R"({"tutorialStep":1})");
    // Taken before the training step opens, so the one listener added during the wait is that
    // step's own.
    const std::size_t before = GameManager::Instance().OnForceUpdate.Count();
    WaitGameSeconds(0.6f);
    ASSERT_EQ(GameManager::Instance().OnForceUpdate.Count(), before + 1);
    EntryPoint::Instance->SceneLoader().LoadGameplay();
    Step(2);
    // Two frames are too few for the reloaded scene's step to open, so the count has to be back at
    // its earlier value; one more would be the old step left behind.
    EXPECT_EQ(GameManager::Instance().OnForceUpdate.Count(), before);

    // Puts the force past the goal before the new training step opens. It then ends at once and
    // the fight step, which waits for cups, becomes the listener that the second reload has to
    // remove.
    GameManager::Instance().AddForce(400);
    WaitGameSeconds(0.6f);  // the new scene's training step resumes at the saved step
    GameManager::Instance().OnCupsUpdate.Count();
    const std::size_t cups = GameManager::Instance().OnCupsUpdate.Count();
    EntryPoint::Instance->SceneLoader().LoadGameplay();
    Step(2);
    EXPECT_EQ(GameManager::Instance().OnCupsUpdate.Count(), cups - 1);
}

TEST_F(TutorialTest, APanelWithATutorialEventRaisesThePlatformHookEachTimeItShowsAndOnCloseWhenHidden) {
    for (bool mobile : {true, false}) {
        SCOPED_TRACE(mobile ? "mobile" : "desktop");
        NewRun();
        engine::Platform::SetMobile(mobile);
        LoadGameplay();
        Step();
        engine::GameObject& panel = engine::CreateGameObject("Panel");
        // Hidden before the component is added, so the first showing happens in the loop with the
        // counters already subscribed.
        panel.SetActive(false);
        auto& event = panel.AddComponent<TutorialEvent>();
        int desktop = 0, phone = 0, closed = 0;
        event.OnDesktop.Subscribe([&] { ++desktop; });
        event.OnMobile.Subscribe([&] { ++phone; });
        event.OnClose.Subscribe([&] { ++closed; });
        for (int i = 0; i < 3; ++i) {
            panel.SetActive(true);
            panel.SetActive(false);
        }
        // Three showings raise only the current platform's hook, once each, and three hidings
        // raise OnClose whatever the platform.
        EXPECT_EQ(phone, mobile ? 3 : 0);
        EXPECT_EQ(desktop, mobile ? 0 : 3);
        EXPECT_EQ(closed, 3);
    }
    // The platform flag is global and outlasts the scene, so it goes back to desktop for the tests
    // that follow.
    engine::Platform::SetMobile(false);
}

}  // namespace
