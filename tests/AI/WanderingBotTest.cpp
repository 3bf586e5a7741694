/*
 * Tests bots that roam between random points, an animal's walking animation and a dealer's idle
 * pose. The roaming tests set the range and wait bounds before the first Step, where the first
 * destination is chosen, and then watch the agent's destination and the animator's parameters over
 * simulated time.
 */
#include <cmath>

#include "engine/Core/Random.h"
#include "tests/support/LogCapture.h"
#include "src/AI/AI_brain.h"
#include "src/AI/AnimalAnimator.h"
#include "src/AI/Dealer.h"
#include "tests/AI/BotFixture.h"

namespace {

class AI_brainTest : public BotTest {
protected:
    engine::GameObject& bot = CreateWalker("Bot", {0.0f, 0.0f, 0.0f}, "SimpleBot");
    engine::NavMeshAgent& agent = *bot.GetComponent<engine::NavMeshAgent>();
    engine::Animator& animator = *bot.GetComponent<engine::Animator>();
    // Must stay below bot and animator, since AddBrain uses both during initialisation.
    AI_brain& brain = AddBrain();

    AI_brain& AddBrain() {
        AI_brain& b = bot.AddComponent<AI_brain>();
        b.animator = &animator;
        return b;
    }
};

TEST_F(AI_brainTest, TheFirstDestinationIsSetAtStartUpWithinRange) {
    engine::Random::Seed(5);
    Step();
    EXPECT_TRUE(agent.hasPath());
    // The bot starts at the origin, so the length of the destination is its distance from the
    // start; 0.5 allows for the point being moved onto the mesh.
    EXPECT_LE(glm::length(agent.destination() - glm::vec3(0.0f)), brain.range + 0.5f);
    EXPECT_EQ(animator.GetFloat("Speed"), 1.0f);
    EXPECT_EQ(animator.GetFloat("MotionSpeed"), 1.0f);
}

TEST_F(AI_brainTest, AfterArrivalTheBotStaysStoppedUntilItsNextDestination) {
    brain.range = 3.0f;
    // Equal bounds fix the wait at 6 s, and the short range lets the bot arrive well before the
    // check at 4 s.
    brain.minActionInterval = brain.maxActionInterval = 6.0f;
    engine::Random::Seed(9);
    Step();
    StepSeconds(4.0f);
    EXPECT_TRUE(agent.isStopped());
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
    const glm::vec3 first = agent.destination();
    // Brings the total to just over 6.1 s, past the fixed wait.
    StepSeconds(2.1f);
    // The next step of its sequence releases it towards a new point.
    EXPECT_NE(agent.destination(), first);
    EXPECT_FALSE(agent.isStopped());
}

TEST_F(AI_brainTest, TheWaitBetweenDestinationsLiesBetweenTheBounds) {
    engine::Random::Seed(21);
    Step();
    glm::vec3 last = agent.destination();
    float since = 0.0f;
    int changes = 0;
    for (int i = 0; i < 60 * 60; ++i) {
        Step();
        since += kStep;
        if (agent.destination() != last) {
            // The 0.02 s of slack is slightly more than one frame of 1/60 s.
            EXPECT_GE(since, 5.0f - 0.02f);
            EXPECT_LE(since, 15.0f + 0.02f);
            last = agent.destination();
            since = 0.0f;
            ++changes;
        }
    }
    // Even waits of the full 15 s leave room for three changes within the minute.
    EXPECT_GE(changes, 3);
}

TEST_F(AI_brainTest, ASampleThatFindsNoMeshLeavesTheDestinationUnchanged) {
    // Far above the floor nothing is in range.
    bot.transform().SetPosition({0.0f, 0.0f, 0.0f});
    brain.range = 0.05f;
    bot.transform().SetPosition({0.0f, 30.0f, 0.0f});
    Step();
    EXPECT_FALSE(agent.hasPath());
}

TEST_F(AI_brainTest, ItsStepsGoToTheInformationLogUnlessTheSceneSilencesIt) {
    {
        // Captured in its own block, so this log ends before the quiet one starts.
        engine::LogCapture log;
        Step(3);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "SetRandomDestination"));
    }
    brain.debugLog = false;
    engine::LogCapture quiet;
    // Twenty seconds outlast the longest wait of 15 s, so the silence covers at least one new
    // destination.
    Step(60 * 20);
    EXPECT_TRUE(quiet.Records().empty());
}

TEST_F(AI_brainTest, ABoxingBotThatStandsStillStartsItsAttack) {
    brain.boxing = true;
    brain.range = 0.05f;
    // The tiny range leaves the bot practically in place, and this wait keeps a new destination
    // from coming within the ten frames.
    brain.minActionInterval = brain.maxActionInterval = 100.0f;
    Step(10);
    EXPECT_TRUE(animator.GetBool("Attack"));
}

TEST_F(BotTest, AnAnimalsSpeedIsItsAgentsSpeed) {
    engine::GameObject& animal = CreateObject("Animal", {0.0f, 0.0f, -10.0f});
    engine::NavMeshAgent& agent = animal.AddComponent<engine::NavMeshAgent>();
    agent.SetSpeed(3.5f);
    // Such a high acceleration brings the agent to full speed almost at once. After 30 frames it
    // has covered under 2 m of its 20 m and is still at 3.5.
    agent.SetAcceleration(1000.0f);
    engine::GameObject& model = CreateObject("Model", {0.0f, 0.0f, -10.0f}, &animal.transform());
    auto& animator = model.AddComponent<engine::Animator>(SceneData::LoadAnimatorCached("animators/Animal.json"));
    // The component sits on the child model while the agent is on the parent, so the speed has to
    // come from further up the hierarchy.
    model.AddComponent<AnimalAnimator>()._animator = &animator;
    Step();
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
    agent.SetDestination({0.0f, 0.0f, 10.0f});
    Step(30);
    EXPECT_NEAR(animator.GetFloat("Speed"), 3.5f, 0.01f);
}

TEST_F(BotTest, ADealerPlaysItsChosenIdleBeforeItsFirstFrame) {
    engine::GameObject& figure = CreateObject("Dealer");
    auto& animator = figure.AddComponent<engine::Animator>(SceneData::LoadAnimatorCached("animators/Dealer.json"));
    Dealer& dealer = figure.AddComponent<Dealer>();
    dealer._animator = &animator;
    // Chosen before the first Step, because the pose must already be playing when that frame ends.
    dealer._state = Dealer::DealerState::DealerIdle2;
    Step();
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("DealerIdle2"));
}

}  // namespace
