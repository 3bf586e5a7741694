/*
 * Calls the enter, update and exit methods of the bot's animator behaviours by hand and checks the
 * animator flags they set and the destinations they give the agent. Step moves the engine's time
 * and the agent on by a frame, and a direct OnStateUpdate call then lets the behaviour react to
 * it. The last test switches the animator back on and lets its controller choose the states.
 */
#include "engine/Core/Random.h"
#include "src/AI/AttackBehaviour.h"
#include "src/AI/ChaseBehaviour.h"
#include "src/AI/IdleBehaviour.h"
#include "src/AI/PatrolBehaviour.h"
#include "tests/AI/BotFixture.h"

namespace {

// A bot on the behaviour-driven controller with its "Points" and "TrainingCamp" objects.
class BotBehavioursTest : public BotTest {
protected:
    engine::GameObject& points = Tagged("Points", {{6.0f, 0.0f, 0.0f}, {-6.0f, 0.0f, 0.0f}});
    engine::GameObject& camp = Tagged("TrainingCamp", {{0.0f, 0.0f, 8.0f}});
    engine::GameObject& bot = CreateWalker("Bot", {0.0f, 0.0f, 0.0f}, "BotBehaviours");
    engine::NavMeshAgent& agent = *bot.GetComponent<engine::NavMeshAgent>();
    engine::Animator& animator = *bot.GetComponent<engine::Animator>();

    engine::GameObject& Tagged(const std::string& tag, std::vector<glm::vec3> children) {
        engine::GameObject& group = CreateObject(tag);
        // The tag goes on the group, while the children carry the positions: "Points" with two
        // positions gets Points0 and Points1 below it.
        group.tag = tag;
        for (std::size_t i = 0; i < children.size(); ++i) CreateObject(tag + std::to_string(i), children[i], &group.transform());
        return group;
    }

    // The behaviours of this test, driven directly with the bot's animator, which is switched
    // off so its own states do not steer too.
    engine::AnimatorStateInfo info;
    void SetUp() override { animator.SetEnabled(false); }
};

TEST_F(BotBehavioursTest, AnIdleThatDrawsNothingAsksForPatrolAfterTwoSeconds) {
    IdleBehaviour idle;
    // Find a seed whose draw is 2.
    std::uint32_t seed = 1;
    // Looks for the draw that sets neither flag, since 0 asks for patrol and 1 for chase at once.
    for (;; ++seed) {
        engine::Random::Seed(seed);
        if (engine::Random::Range(0, 3) == 2) break;
    }
    // The search used up the draw, so the seed is set again for OnStateEnter to repeat it.
    engine::Random::Seed(seed);
    idle.OnStateEnter(animator, info, 0);
    EXPECT_FALSE(animator.GetBool("IsPatrol"));
    EXPECT_FALSE(animator.GetBool("IsChase"));
    // 120 frames are exactly two seconds, and the flag must still be off then; the next frame
    // crosses the limit.
    for (int i = 0; i < 120; ++i) {
        Step();
        idle.OnStateUpdate(animator, info, 0);
    }
    EXPECT_FALSE(animator.GetBool("IsPatrol"));
    Step();
    idle.OnStateUpdate(animator, info, 0);
    EXPECT_TRUE(animator.GetBool("IsPatrol"));
    // Clearing the flag by hand shows that the behaviour sets it again on each later update, not
    // just once.
    animator.SetBool("IsPatrol", false);
    Step();
    idle.OnStateUpdate(animator, info, 0);
    EXPECT_TRUE(animator.GetBool("IsPatrol"));
}

TEST_F(BotBehavioursTest, IdleDrawsPatrolOrChaseOnEntry) {
    for (std::uint32_t seed = 1; seed < 30; ++seed) {
        engine::Random::Seed(seed);
        const int r = engine::Random::Range(0, 3);
        engine::Random::Seed(seed);
        // The flags live in the animator, which all rounds share, so those of the previous seed
        // must be cleared.
        animator.SetBool("IsPatrol", false);
        animator.SetBool("IsChase", false);
        IdleBehaviour idle;
        idle.OnStateEnter(animator, info, 0);
        EXPECT_EQ(animator.GetBool("IsPatrol"), r == 0);
        EXPECT_EQ(animator.GetBool("IsChase"), r == 1);
    }
}

TEST_F(BotBehavioursTest, PatrolPicksUniformlyAmongTheCurrentChildren) {
    Step();
    int left = 0;
    engine::Random::Seed(4);
    for (int i = 0; i < 400; ++i) {
        PatrolBehaviour patrol;
        patrol.OnStateEnter(animator, info, 0);
        // The two points lie at x = 6 and x = -6, so a negative x means the second one; the
        // comparison adds 1 or 0.
        left += agent.destination().x < 0.0f;
    }
    // An even choice gives about 200 of 400 with a standard deviation of 10, so the limits of 160
    // and 240 lie four deviations out.
    EXPECT_GT(left, 160);
    EXPECT_LT(left, 240);
}

TEST_F(BotBehavioursTest, ASinglePointIsRetargetedEveryFrameWhileTheBotStandsThere) {
    Step();
    PatrolBehaviour patrol;
    engine::GameObject& only = CreateObject("Only", {0.0f, 0.0f, 0.0f}, &points.transform());
    // Walks over a copy of the child list, so destroying children cannot disturb the loop.
    for (engine::Transform* child : std::vector<engine::Transform*>(points.transform().Children()))
        if (&child->gameObject() != &only) engine.scene().Destroy(child->gameObject());
    Step();
    patrol.OnStateEnter(animator, info, 0);
    Step();
    // Standing on its one point, every frame gives it that point again.
    for (int i = 0; i < 3; ++i) {
        // Drops the path first, so that a path found below can only come from this update.
        agent.ResetPath();
        patrol.OnStateUpdate(animator, info, 0);
        EXPECT_TRUE(agent.hasPath());
        EXPECT_EQ(agent.destination(), glm::vec3(0.0f));
    }
}

TEST_F(BotBehavioursTest, LeavingPatrolOrChaseHaltsTheAgentWhereItIs) {
    Step();
    PatrolBehaviour patrol;
    patrol.OnStateEnter(animator, info, 0);
    Step(30);
    patrol.OnStateExit(animator, info, 0);
    // Halting shows as a destination equal to the bot's own position, compared exactly.
    EXPECT_EQ(agent.destination(), bot.transform().Position());
    ChaseBehaviour chase;
    chase.OnStateEnter(animator, info, 0);
    EXPECT_NEAR(agent.destination().z, 8.0f, 0.01f);
    Step(30);
    chase.OnStateExit(animator, info, 0);
    EXPECT_EQ(agent.destination(), bot.transform().Position());
}

TEST_F(BotBehavioursTest, ChaseAsksForTheAttackOnArrivalAndNothingClearsIt) {
    Step();
    agent.stoppingDistance = 1.0f;
    ChaseBehaviour chase;
    chase.OnStateEnter(animator, info, 0);
    // Eight seconds for a walk of about 7 m: the camp point is 8 m away and the bot stops 1 m
    // short.
    for (int i = 0; i < 60 * 8; ++i) {
        Step();
        chase.OnStateUpdate(animator, info, 0);
    }
    EXPECT_TRUE(animator.GetBool("IsAttack"));
    chase.OnStateExit(animator, info, 0);
    EXPECT_TRUE(animator.GetBool("IsAttack"));
}

TEST_F(BotBehavioursTest, AttackFacesTheCampObjectLevelAndEndsThePatrolFlagAfterTenSeconds) {
    // Moves the group and its child with it. The group is now straight along +x, a yaw of 90,
    // while the child at (5, 0, 8) would give about 32, so the angle tells which one is faced.
    camp.transform().SetPosition({5.0f, 0.0f, 0.0f});
    Step();
    AttackBehaviour attack;
    // Set beforehand so that the attack has a flag to clear.
    animator.SetBool("IsPatrol", true);
    attack.OnStateEnter(animator, info, 0);
    Step();
    attack.OnStateUpdate(animator, info, 0);
    EXPECT_NEAR(bot.transform().EulerAngles().y, 90.0f, 0.5f);
    // With the update above this makes 601 frames, just over ten seconds.
    for (int i = 0; i < 600; ++i) {
        Step();
        attack.OnStateUpdate(animator, info, 0);
    }
    EXPECT_FALSE(animator.GetBool("IsPatrol"));
}

TEST_F(BotBehavioursTest, TheControllerCyclesABotThroughItsStates) {
    animator.SetEnabled(true);
    agent.stoppingDistance = 1.0f;
    bool patrolled = false, attacked = false;
    // Runs for at most one simulated minute and ends once both states have been seen, in whatever
    // order.
    for (int i = 0; i < 60 * 60 && !(patrolled && attacked); ++i) {
        Step();
        const engine::AnimatorStateInfo state = animator.GetCurrentStateInfo(0);
        patrolled = patrolled || state.IsName("Patrol Walk");
        attacked = attacked || state.IsName("Attack Train");
    }
    EXPECT_TRUE(patrolled);
    EXPECT_TRUE(attacked);
}

}  // namespace
