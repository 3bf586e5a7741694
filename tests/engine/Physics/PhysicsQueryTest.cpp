/*
 * Checks the static Physics queries and layer rules against small scenes built with the physics
 * fixture. The queries run straight after objects are created, moved or given a layer, mostly with
 * no step in between, so they must reflect the current state of the scene. Triggers are placed in
 * the way of spheres and rays to show that they are skipped. The last test has no physics system
 * and expects empty answers.
 */
#include <stdexcept>
#include <string>

#include "engine/Physics/Physics.h"
#include "tests/engine/Physics/PhysicsFixture.h"

namespace engine::test {
namespace {

constexpr int kGroundLayer = 3;
// Objects store a layer index while queries take a bit mask, so layer 3 becomes the value 8.
constexpr std::uint32_t kGroundMask = 1u << kGroundLayer;

struct SphereCase {
    const char* name;
    glm::vec3 center;
    std::uint32_t mask;
    bool overlaps;
};

// A floor on the ground layer and, above it, a trigger volume on the same layer.
class CheckSphereTest : public PhysicsTest, public ::testing::WithParamInterface<SphereCase> {
protected:
    void SetUp() override {
        CreateFloor().gameObject().layer = kGroundLayer;
        // Spans heights 2 to 4. It shares the floor's layer so that a sphere inside it can be
        // rejected only for being a trigger, not by the mask.
        CreateBox("Volume", {0.0f, 3.0f, 0.0f}, glm::vec3(2.0f), true).gameObject().layer = kGroundLayer;
    }
};

TEST_P(CheckSphereTest, FindsCollidersOnTheMaskAndIgnoresTriggers) {
    const SphereCase& sphere = GetParam();
    // With radius 0.28, a centre at 0.14 reaches 0.14 m into the floor, while a centre at 0.5 ends
    // 0.22 m above it.
    EXPECT_EQ(Physics::CheckSphere(sphere.center, 0.28f, sphere.mask), sphere.overlaps);
}

INSTANTIATE_TEST_SUITE_P(
    Spheres, CheckSphereTest,
    ::testing::Values(SphereCase{"TouchingTheFloorOnItsLayer", {0.0f, 0.14f, 0.0f}, kGroundMask, true},
                      SphereCase{"TouchingTheFloorOnAllLayers", {0.0f, 0.14f, 0.0f}, Physics::AllLayers, true},
                      SphereCase{"TouchingTheFloorOnAnotherLayer", {0.0f, 0.14f, 0.0f}, 1u << 4, false},
                      SphereCase{"AboveTheFloor", {0.0f, 0.5f, 0.0f}, kGroundMask, false},
                      SphereCase{"InsideTheTriggerOnly", {0.0f, 3.0f, 0.0f}, Physics::AllLayers, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CheckSphereSeesAColliderMovedThisFrame) {
    BoxCollider& box = CreateBox("Crate", {10.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
    // The step lets the world take in the crate at x = 10. Moving it afterwards without another
    // step means the query has to pick up the changed transform itself.
    SimulateSingleStep();
    box.transform().SetPosition(glm::vec3(0.0f));
    EXPECT_TRUE(Physics::CheckSphere(glm::vec3(0.0f), 0.1f));
}

TEST_F(PhysicsTest, CheckSphereFindsTheCharacterController) {
    CreateController({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Physics::CheckSphere({0.0f, 1.0f, 0.0f}, 0.1f));
}

TEST_F(PhysicsTest, OverlapSphereListsEachColliderOnceInCreationOrder) {
    CreateFloor();
    BoxCollider& crate = CreateBox("Crate", {0.5f, 0.5f, 0.0f}, glm::vec3(1.0f));
    CreateBox("Volume", {0.0f, 0.5f, 0.0f}, glm::vec3(2.0f), true);
    CreateBox("Far", {10.0f, 0.5f, 0.0f}, glm::vec3(1.0f));
    // The sphere covers heights -0.3 to 0.7, so it reaches the floor, the crate and the trigger.
    // The trigger is left out and Far is out of reach, which leaves two.
    const std::vector<Collider*> found = Physics::OverlapSphere({0.0f, 0.2f, 0.0f}, 0.5f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->gameObject().name, "Floor");
    EXPECT_EQ(found[1], &crate);
}

TEST_F(PhysicsTest, RaycastReportsTheFirstSolidColliderOnTheRay) {
    BoxCollider& floor = CreateFloor();
    CreateBox("Volume", {0.0f, 2.0f, 0.0f}, glm::vec3(1.0f), true);
    RaycastHit hit;
    // The direction has length 2 on purpose: the reported distance must be 5 m and not 2.5, so it
    // is measured in metres and not in multiples of the vector. The ray also crosses the trigger
    // at heights 1.5 to 2.5 before it gets to the floor.
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -2.0f, 0.0f}, 10.0f, hit));
    EXPECT_EQ(hit.collider, &floor);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, RaycastStopsAtItsLengthAndItsMask) {
    CreateFloor().gameObject().layer = kGroundLayer;
    // The floor is 5 m below the origin, one metre beyond the ray's end.
    EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 4.0f));
    EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, Mathf::Infinity, 1u << 4));
    EXPECT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, Mathf::Infinity, kGroundMask));
    EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, glm::vec3(0.0f), 10.0f)) << "no direction, no ray";
}

TEST_F(PhysicsTest, IgnoringLayerCollisionWorksBothWays) {
    Physics::IgnoreLayerCollision(4, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 4));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(4, 4));
    // Only bit 9 is cleared; layer 4 still collides with the remaining layers and with itself.
    EXPECT_EQ(physics.CollisionMask(4), ~(1u << 9));
    // Undoes the rule with the layers swapped, since a pair has no order.
    Physics::IgnoreLayerCollision(9, 4, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(4, 9));
    // Layers are bits of a 32-bit mask, so 31 is the highest valid index.
    EXPECT_THROW(Physics::IgnoreLayerCollision(0, 32), std::out_of_range);
}

TEST(PhysicsWithoutSystemTest, QueriesFindNothing) {
    Engine engine;
    // The crate is at the origin, where the sphere and the ray below would meet it if a physics
    // system were running.
    engine.scene().CreateObject("Crate").AddComponent<BoxCollider>();
    EXPECT_FALSE(Physics::CheckSphere(glm::vec3(0.0f), 1.0f));
    EXPECT_TRUE(Physics::OverlapSphere(glm::vec3(0.0f), 1.0f).empty());
    EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}));
}

}  // namespace
}  // namespace engine::test
