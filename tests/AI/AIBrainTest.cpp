/*
 * Runs a bot's brain frame by frame on the fixture's floor and checks which state it draws, how
 * each state ends, and what happens when a camp or patrol point disappears. Most tests fill the
 * point lists, seed the random source so that the first Step makes a known draw, and then read the
 * brain's state flags and timer. The seeding replays the brain's start-up draws in order, so it
 * holds only while their order and bounds match the brain's.
 */
#include "src/AI/AIBrain.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Random.h"
#include "engine/UI/Text.h"
#include "tests/AI/BotFixture.h"

namespace {

class AIBrainTest : public BotTest {
protected:
    engine::GameObject& bot = CreateWalker("Bot", {0.0f, 0.0f, 0.0f}, "Bot");
    // Must come after bot: AddBrain runs while the members are being initialised and already uses
    // it.
    AIBrain& brain = AddBrain();
    engine::Text& nameText = CreateObject("Name").AddComponent<engine::Text>();
    engine::Text& forceText = CreateObject("Force").AddComponent<engine::Text>();

    AIBrain& AddBrain() {
        AIBrain& b = bot.AddComponent<AIBrain>();
        b.animator = bot.GetComponent<engine::Animator>();
        return b;
    }

    void SetUp() override {
        // The labels are declared after the brain, so they are bound here, once all members exist
        // and before the first Step.
        brain.nameAIText = &nameText;
        brain.forceText = &forceText;
        bot.GetComponent<engine::NavMeshAgent>()->stoppingDistance = 0.5f;
    }

    engine::Transform& Point(const std::string& name, glm::vec3 position) { return CreateObject(name, position).transform(); }
    engine::NavMeshAgent& Agent() { return *bot.GetComponent<engine::NavMeshAgent>(); }
    engine::Animator& Anim() { return *bot.GetComponent<engine::Animator>(); }

    // The state draw the bot's first frame will make after Random::Seed(seed): the start-up
    // draws (look, name, force) come first.
    static int FirstDraw(std::uint32_t seed, int looks) {
        // Each Range call advances the generator, so leaving one out or reordering them would make
        // the last draw a different number from the bot's.
        engine::Random::Seed(seed);
        // looks is the length of the bot's skins list: 1 where a test sets one look, 0 where it
        // sets none.
        engine::Random::Range(0, looks);
        engine::Random::Range(0, 25);
        engine::Random::Range(0, 2000000000);
        // The upper bound is excluded, so this gives 0 to 4: one value for camp, one for idle and
        // three for patrol.
        return engine::Random::Range(0, 5);
    }

    int StateCount() const { return brain.idle + brain.patrol + brain.moveToCamp + brain.fight; }
};

TEST_F(AIBrainTest, TheFirstFrameDrawsCampIdleOrPatrolFromTheDraw) {
    brain.patrolPoints = {&Point("P", {5.0f, 0.0f, 5.0f})};
    brain.trainingCamps = {&Point("C", {-5.0f, 0.0f, 5.0f})};
    engine::GameObject& look = CreateObject("Look", {}, &bot.transform());
    brain.skins = {&look};
    // Every seed's draw decides the state: 0 camp, 1 idle, 2 to 4 patrol.
    bool seen[3] = {false, false, false};
    // Stops as soon as all three outcomes have been seen; 40 seeds are the limit.
    for (std::uint32_t seed = 1; seed <= 40 && !(seen[0] && seen[1] && seen[2]); ++seed) {
        const int r = FirstDraw(seed, 1);
        // FirstDraw has used up draws, so the same seed is set again for the bot to repeat them.
        engine::Random::Seed(seed);
        // A fresh bot for every seed.
        engine::GameObject& other = CreateWalker("Other" + std::to_string(seed), {0.0f, 0.0f, 0.0f}, "Bot");
        AIBrain& b = other.AddComponent<AIBrain>();
        b.animator = other.GetComponent<engine::Animator>();
        b.skins = {&look};
        b.patrolPoints = brain.patrolPoints;
        b.trainingCamps = brain.trainingCamps;
        // The fixture's own brain would otherwise draw from the same sequence in this frame and
        // shift the numbers the new bot gets.
        brain.SetEnabled(false);
        Step();
        EXPECT_EQ(b.moveToCamp, r == 0) << "seed " << seed;
        EXPECT_EQ(b.idle, r == 1) << "seed " << seed;
        EXPECT_EQ(b.patrol, r >= 2) << "seed " << seed;
        EXPECT_FALSE(b.canThink);
        EXPECT_EQ(b.idle + b.patrol + b.moveToCamp + b.fight, 1);
        // Draws 2, 3 and 4 share slot 2, so a draw of 3 marks patrol as seen.
        seen[r == 0 ? 0 : r == 1 ? 1 : 2] = true;
        // A bot left alive could take draws during the next seed's frame.
        engine.scene().Destroy(other);
        Step();
    }
    // Fails if the seeds ran out before every outcome was covered; the checks in the loop alone
    // would not notice.
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(AIBrainTest, NameAndForceAreDrawnOnceAndShownOnTheLabels) {
    brain.patrolPoints = {&Point("P", {5.0f, 0.0f, 5.0f})};
    brain.trainingCamps = {&Point("C", {-5.0f, 0.0f, 5.0f})};
    engine::Random::Seed(3);
    Step();
    EXPECT_EQ(nameText.text, brain.Name());
    // The 25 names match the Range(0, 25) replayed by FirstDraw and SeedFor; a change in their
    // number must be made there too.
    const std::vector<std::string> names{"Alexander", "Christopher", "Ryan",    "Nathan", "Andrew", "Isaac",  "Samuel",
                                         "Anthony",   "Evan",        "Nicholas", "Jonathan", "Brandon", "Tyler", "Dylan",
                                         "Gavin",     "Owen",        "Connor",  "Adam",   "Austin", "Hunter", "Cole",
                                         "Luke",      "Jason",       "Isaiah",  "Jeremy"};
    EXPECT_NE(std::find(names.begin(), names.end(), brain.Name()), names.end());
    EXPECT_GE(brain.force, 0);
    // The force draw excludes its bound of 2000000000, so the largest possible value is one less.
    EXPECT_LE(brain.force, 1999999999);
    EXPECT_FALSE(forceText.text.empty());
}

// With one skin the look is drawn from Range(0, 1), which can only give 0, so the test needs no
// seed.
TEST_F(AIBrainTest, ASingleLookIsAlwaysShown) {
    engine::GameObject& look = CreateObject("Look", {}, &bot.transform());
    brain.skins = {&look};
    brain.patrolPoints = {&Point("P", {5.0f, 0.0f, 5.0f})};
    brain.trainingCamps = {&Point("C", {-5.0f, 0.0f, 5.0f})};
    Step();
    EXPECT_TRUE(look.ActiveSelf());
}

// Seeds the random source so that the first state drawn is `wanted` (0 camp, 1 idle, 2 patrol).
std::uint32_t SeedFor(int wanted, int looks) {
    // The loop has no upper limit: wanted must be 0, 1 or 2, because another value matches no draw
    // and the search would not end.
    for (std::uint32_t seed = 1;; ++seed) {
        engine::Random::Seed(seed);
        engine::Random::Range(0, looks);
        engine::Random::Range(0, 25);
        engine::Random::Range(0, 2000000000);
        const int r = engine::Random::Range(0, 5);
        if ((wanted == 0 && r == 0) || (wanted == 1 && r == 1) || (wanted == 2 && r >= 2)) {
            // The search has already taken four draws from this seed. Setting it again rewinds the
            // sequence, so nothing else may draw between this call and the bot's first frame.
            engine::Random::Seed(seed);
            return seed;
        }
    }
}

TEST_F(AIBrainTest, APatrollingBotPicksANewPointOnArrivalWithoutResettingItsTimer) {
    brain.patrolPoints = {&Point("P", {3.0f, 0.0f, 0.0f})};
    brain.trainingCamps = {&Point("C", {-5.0f, 0.0f, 5.0f})};
    SeedFor(2, 0);
    Step();
    ASSERT_TRUE(brain.patrol);
    StepSeconds(5.0f);
    // It reached its only point and keeps it as its goal, its clock running on.
    EXPECT_NEAR(bot.transform().Position().x, 3.0f, 0.6f);
    EXPECT_TRUE(brain.patrol);
    // The tolerance of 0.05 s is three frames. A clock restarted on arrival would read clearly
    // less than 5 s.
    EXPECT_NEAR(brain.Timer(), 5.0f, 0.05f);
}

TEST_F(AIBrainTest, APatrolEndsOnTheFirstFrameAfterTwentySeconds) {
    brain.patrolPoints = {&Point("P", {3.0f, 0.0f, 0.0f})};
    brain.trainingCamps = {&Point("C", {-5.0f, 0.0f, 5.0f})};
    SeedFor(2, 0);
    Step();
    ASSERT_TRUE(brain.patrol);
    while (brain.Timer() <= brain.patrolTimer) {
        // ASSERT leaves the test at once. A brain that asked early would draw a new state and
        // restart its timer, which could keep this loop running.
        ASSERT_FALSE(brain.canThink);
        Step();
    }
    Step();  // the test sees timer > 20 and asks for a new state
    EXPECT_TRUE(brain.canThink);
}

TEST_F(AIBrainTest, ABotWalksToItsCampAndTrainsThereFacingIt) {
    brain.patrolPoints = {&Point("P", {3.0f, 0.0f, 0.0f})};
    engine::Transform& camp = Point("C", {0.0f, 0.0f, 8.0f});
    brain.trainingCamps = {&camp};
    // With no offset the bot should face the camp exactly; the camp lies straight along +z, which
    // is a yaw of 0.
    brain.offsetRotation = 0.0f;
    Agent().stoppingDistance = 1.2f;
    SeedFor(0, 0);
    Step();
    ASSERT_TRUE(brain.moveToCamp);
    EXPECT_EQ(brain.Camp(), &camp);
    // Allows 600 frames, ten seconds, for the walk of about 7 m, and stops on the frame in which
    // training starts.
    for (int i = 0; i < 60 * 10 && !brain.fight; ++i) Step();
    ASSERT_TRUE(brain.fight);
    EXPECT_TRUE(Anim().GetBool("Fight"));
    EXPECT_LE(glm::distance(bot.transform().Position(), camp.Position()), 1.2f);
    // Gives the bot a second to finish turning before its angles are read.
    StepSeconds(1.0f);
    EXPECT_NEAR(bot.transform().EulerAngles().y, 0.0f, 1.0f);
    EXPECT_NEAR(bot.transform().EulerAngles().x, 0.0f, 0.01f);
    EXPECT_NEAR(bot.transform().EulerAngles().z, 0.0f, 0.01f);
}

TEST_F(AIBrainTest, ACampRaisedAboveTheSurfaceNeverStartsTrainingAndTheWalkEndsAfterFifteenSeconds) {
    brain.patrolPoints = {&Point("P", {3.0f, 0.0f, 0.0f})};
    // The camp hangs 6 m above the floor, so even directly below it the bot is about 6 m away, far
    // outside the stopping distance of 0.5 from SetUp.
    brain.trainingCamps = {&Point("C", {0.0f, 6.0f, 6.0f})};
    SeedFor(0, 0);
    Step();
    ASSERT_TRUE(brain.moveToCamp);
    while (brain.Timer() <= brain.moveToCampTimer) {
        ASSERT_FALSE(brain.fight);
        ASSERT_FALSE(brain.canThink);
        Step();
    }
    Step();
    EXPECT_TRUE(brain.canThink);
    EXPECT_FALSE(brain.fight);
}

TEST_F(AIBrainTest, ABotDrawsAgainWhenItsDrawnCampNoLongerExists) {
    brain.patrolPoints = {&Point("P", {3.0f, 0.0f, 0.0f})};
    engine::Transform& kept = Point("Kept", {6.0f, 0.0f, 6.0f});
    for (int i = 0; i < 3; ++i) {
        engine::Transform& gone = Point("Gone" + std::to_string(i), {-6.0f, 0.0f, 6.0f});
        brain.trainingCamps.emplace_back(&gone);
        // The list keeps its entry for the destroyed camp. With three dead entries and one live
        // one, a pick that ignored this would miss three times in four.
        engine.scene().Destroy(gone.gameObject());
    }
    brain.trainingCamps.emplace_back(&kept);
    // Switched off for the frame after the destruction, so the brain makes no draw before the loop
    // below seeds it.
    brain.SetEnabled(false);
    Step();
    brain.SetEnabled(true);
    // Many walks to a camp: every one heads for the camp that is left.
    int walks = 0;
    for (std::uint32_t seed = 1; seed < 200 && walks < 8; ++seed) {
        engine::Random::Seed(seed);
        // Forces a new draw on every pass instead of waiting for the current state to run out.
        brain.canThink = true;
        Step();
        // Seeds are not searched for here; passes that draw idle or patrol are skipped and only
        // walks to a camp are counted.
        if (!brain.moveToCamp) continue;
        ++walks;
        EXPECT_EQ(brain.Camp(), &kept) << "seed " << seed;
        EXPECT_NEAR(Agent().destination().x, 6.0f, 0.01f) << "seed " << seed;
    }
    // Makes sure the checks above really ran eight times and the seeds did not run out first.
    EXPECT_EQ(walks, 8);
}

TEST_F(AIBrainTest, ACampRemovedOnTheWayIsReplacedByAnotherOne) {
    brain.patrolPoints = {&Point("P", {3.0f, 0.0f, 0.0f})};
    engine::Transform& first = Point("First", {-6.0f, 0.0f, 6.0f});
    brain.trainingCamps = {&first};
    SeedFor(0, 0);
    Step();
    ASSERT_EQ(brain.Camp(), &first);
    engine::Transform& second = Point("Second", {6.0f, 0.0f, 6.0f});
    // Added only after the first draw, so that draw had a single camp to choose from.
    brain.trainingCamps.emplace_back(&second);
    engine.scene().Destroy(first.gameObject());
    Step(2);
    EXPECT_EQ(brain.Camp(), &second);
    EXPECT_NEAR(Agent().destination().x, 6.0f, 0.01f);
}

TEST_F(AIBrainTest, APatrolPointRemovedOnTheWayIsNeverWalkedTo) {
    engine::Transform& gone = Point("Gone", {-8.0f, 0.0f, 0.0f});
    engine::Transform& kept = Point("Kept", {8.0f, 0.0f, 0.0f});
    brain.patrolPoints = {&gone, &kept};
    brain.trainingCamps = {&Point("C", {0.0f, 0.0f, 8.0f})};
    SeedFor(2, 0);
    Step();
    ASSERT_TRUE(brain.patrol);
    // Which point was picked first does not matter: if it was this one, the bot has to turn to the
    // other, and if not, it must not come here later.
    engine.scene().Destroy(gone.gameObject());
    StepSeconds(6.0f);
    EXPECT_NEAR(bot.transform().Position().x, 8.0f, 0.6f);
}

TEST_F(AIBrainTest, SpeedFollowsTheAgentOnlyAfterHalfASecond) {
    brain.patrolPoints = {&Point("P", {8.0f, 0.0f, 0.0f})};
    brain.trainingCamps = {&Point("C", {0.0f, 0.0f, 8.0f})};
    SeedFor(1, 0);
    Step();
    ASSERT_TRUE(brain.idle);
    EXPECT_EQ(Anim().GetFloat("Speed"), 0.0f);
    // Idle for 5 s, the agent stopped: "Speed" stays 0 from then on.
    StepSeconds(1.0f);
    EXPECT_EQ(Anim().GetFloat("Speed"), 0.0f);
    // A patrol that walks makes it 1.
    SeedFor(2, 0);
    brain.canThink = true;
    // Thirty frames of 1/60 s make up the half second named in the test.
    Step(30);
    EXPECT_TRUE(brain.patrol);
    EXPECT_EQ(Anim().GetFloat("Speed"), 1.0f);
}

TEST_F(AIBrainTest, AResetTimerBelowTheStateTimerEndsAnyState) {
    brain.patrolPoints = {&Point("P", {3.0f, 0.0f, 0.0f})};
    brain.trainingCamps = {&Point("C", {0.0f, 0.0f, 8.0f})};
    // Idle alone would now last 100 s, so only the reset timer can end it within this test.
    brain.idleTimer = 100.0f;
    brain.resetTimer = 2.0f;
    SeedFor(1, 0);
    Step();
    ASSERT_TRUE(brain.idle);
    StepSeconds(1.9f);
    EXPECT_FALSE(brain.canThink);
    // Together with the 1.9 s before, 2.1 s have passed, just beyond the reset timer of 2.
    StepSeconds(0.2f);
    // A new state was drawn, so its clock starts again.
    EXPECT_LT(brain.Timer(), 0.5f);
}

}  // namespace
