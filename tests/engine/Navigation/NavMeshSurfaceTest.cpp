/*
 * Bakes colliders into a navigation surface and puts questions to it through the static NavMesh
 * functions: nearest point, random point and path. The tests add colliders first and then bake
 * explicitly or let the first query or frame do it. They also cover what comes back when there is
 * nothing to bake or no way through, and that an agent keeps walking across a rebake.
 */
#include <cmath>

#include "engine/Core/Random.h"
#include "tests/engine/Navigation/NavigationFixture.h"

namespace engine::test {
namespace {

TEST_F(NavigationTest, AFloorBakesIntoAWalkableSurface) {
    CreateFloor();
    ASSERT_TRUE(surface.Bake());

    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({3.0f, 1.0f, -2.0f}, hit, 2.0f));
    EXPECT_NEAR(hit.position.x, 3.0f, 0.01f);
    // Height gets a wider tolerance than x and z because Recast builds the surface from voxels,
    // which rounds heights to its cell size.
    EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
    EXPECT_NEAR(hit.position.z, -2.0f, 0.01f);
}

TEST_F(NavigationTest, ASampleFarFromTheSurfaceFindsNothing) {
    CreateFloor();
    NavMeshHit hit;
    // The point is 20 above the floor and the search reaches only 5, so nothing may be found even
    // though floor lies straight below.
    EXPECT_FALSE(NavMesh::SamplePosition({0.0f, 20.0f, 0.0f}, hit, 5.0f));
    EXPECT_FALSE(hit.hit);
    EXPECT_FALSE(NavMesh::SamplePosition({100.0f, 0.0f, 0.0f}, hit, 5.0f));
}

TEST_F(NavigationTest, ARootWithoutCollidersHasNoSurfaceAndQueriesFindNothing) {
    EXPECT_FALSE(surface.Bake());
    NavMeshHit hit;
    // Without a surface each query answers in its own way: false, an empty optional, or a path
    // with status Invalid.
    EXPECT_FALSE(NavMesh::SamplePosition({0.0f, 0.0f, 0.0f}, hit, 5.0f));
    EXPECT_FALSE(NavMesh::RandomPoint({0.0f, 0.0f, 0.0f}, 5.0f).has_value());
    EXPECT_EQ(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}).status, NavMeshPath::Status::Invalid);
}

TEST_F(NavigationTest, TriggersAndBodiesAreNotBaked) {
    BoxCollider& trigger = CreateFloor({30.0f, 30.0f}, {0.0f, 0.0f}, "Volume");
    // The trigger is the only collider around, so leaving it out gives the bake nothing to work
    // with and it returns false.
    trigger.SetIsTrigger(true);
    EXPECT_FALSE(surface.Bake());
}

TEST_F(NavigationTest, APathGoesAroundAWall) {
    CreateFloor();
    // A wall across the middle with a gap only at its far end.
    CreateBox("Wall", {-2.0f, 1.0f, 0.0f}, {22.0f, 2.0f, 1.0f});
    const NavMeshPath path = NavMesh::CalculatePath({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f});
    ASSERT_EQ(path.status, NavMeshPath::Status::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    float length = 0.0f;
    bool passedTheGap = false;
    // Starts at 1 because each round adds the segment from the previous corner to this one.
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        length += glm::distance(path.corners[i - 1], path.corners[i]);
        passedTheGap = passedTheGap || path.corners[i].x > 8.5f;
    }
    EXPECT_TRUE(passedTheGap);
    // The straight line is only 10 long. Going round the wall's end at x = 9 takes two legs of
    // about 10.3 each, so a real detour exceeds 20.
    EXPECT_GT(length, 20.0f);
}

TEST_F(NavigationTest, NoPathJoinsTwoSeparateFloors) {
    CreateFloor({10.0f, 10.0f}, {0.0f, 0.0f}, "Left");
    CreateFloor({10.0f, 10.0f}, {20.0f, 0.0f}, "Right");
    const NavMeshPath path = NavMesh::CalculatePath({0.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f});
    // A goal that cannot be reached gives Partial, not Invalid, and the corners lead to the
    // nearest reachable point. The left floor ends at x = 5, so the last corner must lie there and
    // not on the right floor.
    EXPECT_EQ(path.status, NavMeshPath::Status::Partial);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_LT(path.corners.back().x, 5.5f);
}

TEST_F(NavigationTest, RandomPointsLieOnTheSurfaceNearTheCentre) {
    CreateFloor();
    CreateBox("Pillar", {4.0f, 1.0f, 4.0f}, {2.0f, 2.0f, 2.0f});
    // A fixed seed makes the 50 points the same in every run, so a failure can be repeated.
    Random::Seed(7);
    for (int i = 0; i < 50; ++i) {
        const std::optional<glm::vec3> p = NavMesh::RandomPoint({0.0f, 0.0f, 0.0f}, 6.0f);
        ASSERT_TRUE(p.has_value());
        EXPECT_TRUE(std::isfinite(p->x) && std::isfinite(p->y) && std::isfinite(p->z));
        EXPECT_NEAR(p->y, 0.0f, 0.3f);
        EXPECT_LE(std::abs(p->x), 15.0f);
        EXPECT_LE(std::abs(p->z), 15.0f);
        // Never inside the pillar, whose footprint the surface leaves out.
        EXPECT_FALSE(std::abs(p->x - 4.0f) < 0.9f && std::abs(p->z - 4.0f) < 0.9f) << p->x << ", " << p->z;
        NavMeshHit hit;
        // A random point must itself be found on the surface again within a short distance.
        EXPECT_TRUE(NavMesh::SamplePosition(*p, hit, 0.5f));
    }
}

TEST_F(NavigationTest, ASurfaceIsBakedBeforeTheFirstFrameRuns) {
    CreateFloor();
    EXPECT_FALSE(surface.IsBaked());
    // No Bake call is made here: the first frame has to do it, so that code running in that frame
    // can already use the surface.
    Step();
    EXPECT_TRUE(surface.IsBaked());
    EXPECT_TRUE(surface.HasMesh());
}

TEST_F(NavigationTest, AgentsKeepTheirDestinationWhenTheSurfaceIsRebaked) {
    CreateFloor();
    NavMeshAgent& agent = CreateAgent({0.0f, 0.0f, -5.0f});
    ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 5.0f}));
    Step(30);
    // The rebake comes in the middle of the walk, after half a second. SetDestination is not
    // called again, so the agent must carry its goal over to the new mesh.
    surface.Rebake();
    Step(60 * 5);
    EXPECT_NEAR(agent.transform().Position().z, 5.0f, 0.1f);
}

}  // namespace
}  // namespace engine::test
