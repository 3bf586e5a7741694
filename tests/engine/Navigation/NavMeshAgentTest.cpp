/*
 * Walks NavMeshAgents over small test floors and checks where they go, when they halt and what
 * they report. A test builds its colliders, creates an agent, gives it a destination and advances
 * frames with Step, 60 of which make about one second. The surface needs no explicit bake, as
 * SetDestination already succeeds before the first Step. Other tests disturb a walk, by stopping
 * the agent, freezing time, switching the world off or moving the object, and check what becomes
 * of the destination.
 */
#include <cmath>

#include "engine/Navigation/Recast/RecastNavWorld.h"
#include "tests/engine/Navigation/NavigationFixture.h"

namespace engine::test {
namespace {

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST_F(NavigationTest, AnAgentWalksAroundAWallToItsDestination) {
    CreateFloor();
    // With its centre at x = -2 and a width of 22 the wall runs from x = -13 to x = 9, so the
    // shorter way round leads past its right end.
    CreateBox("Wall", {-2.0f, 1.0f, 0.0f}, {22.0f, 2.0f, 1.0f});
    NavMeshAgent& agent = CreateAgent({0.0f, 0.0f, -5.0f});
    ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 5.0f}));
    float furthestRight = 0.0f;
    // Up to 20 seconds of walking are allowed; the loop ends early once the agent is within 0.1 of
    // its goal.
    for (int i = 0; i < 60 * 20; ++i) {
        Step();
        furthestRight = std::max(furthestRight, agent.transform().Position().x);
        // Never through the wall.
        const glm::vec3 p = agent.transform().Position();
        // The wall is 1 thick, so z within 0.5 of zero and x left of its end at 9 means the agent
        // is inside it. The limit of 8.5 leaves half a unit of slack at the corner.
        EXPECT_FALSE(p.x < 8.5f && std::abs(p.z) < 0.5f) << p.x << ", " << p.z;
        if (glm::distance(Flat(p), glm::vec2(0.0f, 5.0f)) < 0.1f) break;
    }
    EXPECT_NEAR(agent.transform().Position().x, 0.0f, 0.1f);
    EXPECT_NEAR(agent.transform().Position().z, 5.0f, 0.1f);
    // Reaching the goal is not enough: the agent must also have been out near the wall's end on
    // the way.
    EXPECT_GT(furthestRight, 8.5f);
}

TEST_F(NavigationTest, AnAgentHaltsWithinItsStoppingDistance) {
    CreateFloor();
    NavMeshAgent& agent = CreateAgent({0.0f, 0.0f, -10.0f});
    agent.stoppingDistance = 4.0f;
    ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 10.0f}));
    WalkUntilArrived(agent, 15.0f);
    // The walk is straight along z towards 10, so what is left is 10 - z. It may not exceed the
    // stopping distance of 4, and staying above 3.5 shows that the agent did not walk on much
    // further.
    const float left = 10.0f - agent.transform().Position().z;
    EXPECT_LE(left, 4.0f);
    EXPECT_GT(left, 3.5f);
    EXPECT_LE(agent.remainingDistance(), 4.0f);
    EXPECT_EQ(glm::length(agent.velocity()), 0.0f);
    // It stays there.
    const glm::vec3 there = agent.transform().Position();
    Step(60);
    EXPECT_EQ(agent.transform().Position(), there);
}

TEST_F(NavigationTest, AnAgentReportsSpeedPathAndRemainingDistanceOnTheWay) {
    CreateFloor();
    NavMeshAgent& agent = CreateAgent({0.0f, 0.0f, -10.0f});
    agent.SetSpeed(2.0f);
    // At this acceleration the speed of 2 is reached in about 0.02 seconds, so one second of
    // walking takes the remaining distance from 20 to roughly 18.
    agent.SetAcceleration(100.0f);
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 10.0f}));
    // The path is ready as soon as SetDestination returns, before any frame has run.
    EXPECT_TRUE(agent.hasPath());
    EXPECT_NEAR(agent.remainingDistance(), 20.0f, 0.3f);
    Step(60);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_NEAR(glm::length(agent.velocity()), 2.0f, 0.05f);
    EXPECT_NEAR(agent.remainingDistance(), 18.0f, 0.3f);
}

TEST_F(NavigationTest, AStoppedAgentStandsAndWalksOnWhenReleased) {
    CreateFloor();
    NavMeshAgent& agent = CreateAgent({0.0f, 0.0f, -10.0f});
    ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 10.0f}));
    Step(30);
    agent.SetIsStopped(true);
    // One frame passes before the position is noted, so that the stop has taken effect; after that
    // the agent may not move at all.
    Step();
    const glm::vec3 stopped = agent.transform().Position();
    Step(60);
    EXPECT_EQ(agent.transform().Position(), stopped);
    EXPECT_EQ(glm::length(agent.velocity()), 0.0f);
    agent.SetIsStopped(false);
    Step(30);
    // No new destination was given, so walking on shows that the stop kept the old one.
    EXPECT_GT(agent.transform().Position().z, stopped.z + 0.5f);
}

TEST_F(NavigationTest, AgentsStandStillWhileTheTimeScaleIsZero) {
    CreateFloor();
    NavMeshAgent& agent = CreateAgent({0.0f, 0.0f, -10.0f});
    ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 10.0f}));
    Step(10);
    const glm::vec3 before = agent.transform().Position();
    // Frames still run at time scale zero but no game time passes, so the position must stay
    // exactly equal.
    engine.time().timeScale = 0.0f;
    Step(60);
    EXPECT_EQ(agent.transform().Position(), before);
    engine.time().timeScale = 1.0f;
    Step(10);
    EXPECT_GT(agent.transform().Position().z, before.z);
}

TEST_F(NavigationTest, AgentsOfAnInactiveWorldStandStillAndGoOnWhenItReturns) {
    CreateFloor();
    NavMeshAgent& agent = CreateAgent({0.0f, 0.0f, -10.0f});
    ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 10.0f}));
    Step(20);
    root.SetActive(false);
    const glm::vec3 before = agent.transform().Position();
    Step(60);
    EXPECT_EQ(agent.transform().Position(), before);
    // The destination has to survive the time the world was inactive, since it is not set again.
    root.SetActive(true);
    Step(30);
    EXPECT_GT(agent.transform().Position().z, before.z + 0.5f);
}

TEST_F(NavigationTest, SwitchingAWorldOffAndOnLeavesNoStrayAgentsInItsCrowd) {
    CreateFloor();
    CreateAgent({0.0f, 0.0f, 0.0f});
    Step();
    // Going through the switch several times would make the count rise above 1 if an agent were
    // left behind or added twice.
    for (int i = 0; i < 3; ++i) {
        root.SetActive(false);
        Step();
        root.SetActive(true);
        Step();
    }
    ASSERT_NE(surface.World(), nullptr);
    EXPECT_EQ(surface.World()->AgentCount(), 1);
    // The surface alone switched off: its agents leave its crowd too.
    surface.SetEnabled(false);
    // The count is read without a Step in between, so agents must leave the crowd as soon as the
    // surface is disabled. Coming back is checked after a frame.
    EXPECT_EQ(surface.World()->AgentCount(), 0);
    surface.SetEnabled(true);
    Step();
    EXPECT_EQ(surface.World()->AgentCount(), 1);
}

TEST_F(NavigationTest, ADestinationOffTheSurfaceLeavesTheAgentStanding) {
    CreateFloor();
    NavMeshAgent& agent = CreateAgent({0.0f, 0.0f, 0.0f});
    const glm::vec3 start = agent.transform().Position();
    EXPECT_FALSE(agent.SetDestination({100.0f, 0.0f, 100.0f}));
    // A NaN coordinate must be refused like a far-off point, since it would spread into position
    // and velocity.
    EXPECT_FALSE(agent.SetDestination({NAN, 0.0f, 0.0f}));
    Step(60);
    EXPECT_EQ(Flat(agent.transform().Position()), Flat(start));
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_TRUE(Finite(agent.velocity()));
}

TEST_F(NavigationTest, AnUnreachableDestinationEndsAtTheClosestPointAndTheAgentStands) {
    // The two floors cover x from -5 to 5 and from 7 to 17, which leaves a gap of 2 that no path
    // crosses. The destination is accepted all the same and the agent goes as near as it can.
    CreateFloor({10.0f, 10.0f}, {0.0f, 0.0f}, "Left");
    CreateFloor({10.0f, 10.0f}, {12.0f, 0.0f}, "Right");
    NavMeshAgent& agent = CreateAgent({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({12.0f, 0.0f, 0.0f}));
    Step(60 * 5);
    const glm::vec3 p = agent.transform().Position();
    EXPECT_TRUE(Finite(p));
    EXPECT_LT(p.x, 5.0f);
    // The left floor ends at x = 5, so the agent must have come close to that edge without leaving
    // it.
    EXPECT_GT(p.x, 3.9f);
    EXPECT_EQ(glm::length(agent.velocity()), 0.0f);
}

TEST_F(NavigationTest, AnAgentWithNoSurfaceNeverMoves) {
    NavMeshAgent& agent = CreateAgent({1.0f, 0.0f, 1.0f});
    EXPECT_FALSE(agent.SetDestination({5.0f, 0.0f, 5.0f}));
    Step(30);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(agent.transform().Position(), glm::vec3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    // With nothing baked there is no surface to land on, so Warp reports failure too.
    EXPECT_FALSE(agent.Warp({2.0f, 0.0f, 2.0f}));
}

TEST_F(NavigationTest, WarpJumpsAndForgetsTheDestination) {
    CreateFloor();
    NavMeshAgent& agent = CreateAgent({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({10.0f, 0.0f, 0.0f}));
    Step(10);
    ASSERT_TRUE(agent.Warp({-8.0f, 0.0f, 8.0f}));
    // Warp drops the path at once. The 30 frames that follow show that the agent does not set off
    // for the old destination.
    EXPECT_FALSE(agent.hasPath());
    Step(30);
    EXPECT_NEAR(agent.transform().Position().x, -8.0f, 0.01f);
    EXPECT_NEAR(agent.transform().Position().z, 8.0f, 0.01f);
}

TEST_F(NavigationTest, AnObjectMovedByCodeWalksOnFromItsNewPlace) {
    CreateFloor();
    NavMeshAgent& agent = CreateAgent({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 10.0f}));
    Step(10);
    // Setting the position directly keeps the destination, unlike Warp, so the agent finds its way
    // to the goal from the new place.
    agent.transform().SetPosition({-10.0f, 0.0f, 10.0f});
    Step(60 * 6);
    EXPECT_NEAR(agent.transform().Position().x, 0.0f, 0.1f);
    EXPECT_NEAR(agent.transform().Position().z, 10.0f, 0.1f);
}

TEST_F(NavigationTest, AgentsWalkingAtEachOtherPassWithoutOverlapping) {
    CreateFloor();
    NavMeshAgent& a = CreateAgent({0.0f, 0.0f, -8.0f}, "A");
    NavMeshAgent& b = CreateAgent({0.0f, 0.0f, 8.0f}, "B");
    ASSERT_TRUE(a.SetDestination({0.0f, 0.0f, 8.0f}));
    ASSERT_TRUE(b.SetDestination({0.0f, 0.0f, -8.0f}));
    float closest = 100.0f;
    for (int i = 0; i < 60 * 8; ++i) {
        Step();
        // The distance is taken after each frame, because the agents are nearest for only a moment
        // in the middle of the walk.
        closest = std::min(closest, glm::distance(a.transform().Position(), b.transform().Position()));
    }
    EXPECT_GT(closest, 0.6f);
    // Both must also get most of the way across, so standing still to avoid each other would fail.
    EXPECT_GT(a.transform().Position().z, 6.0f);
    EXPECT_LT(b.transform().Position().z, -6.0f);
}

TEST_F(NavigationTest, AnAgentTurnsToFaceWhereItWalks) {
    CreateFloor();
    NavMeshAgent& agent = CreateAgent({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({10.0f, 0.0f, 0.0f}));
    Step(60);
    // Walking along +x corresponds to a yaw of 90 degrees; pitch stays near zero because the agent
    // turns only about the vertical.
    EXPECT_NEAR(agent.transform().EulerAngles().y, 90.0f, 1.0f);
    EXPECT_NEAR(agent.transform().EulerAngles().x, 0.0f, 0.01f);
}

}  // namespace
}  // namespace engine::test
