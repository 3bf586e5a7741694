/*
 * Checks that a trigger volume raises its enter hook once per entry, for a plain collider as well
 * as a character controller. Each raise adds to a counter, and physics must be simulated after a
 * move before the counter is read.
 */
#include <gtest/gtest.h>

#include "src/world/Trigger.h"
#include "tests/engine/Physics/PhysicsFixture.h"

namespace {

using engine::test::PhysicsTest;

class SceneTriggerTest : public PhysicsTest {
protected:
    Trigger& MakeTrigger() {
        engine::BoxCollider& volume = CreateTriggerVolume("Volume", {0.0f, 1.0f, 0.0f}, glm::vec3(2.0f));
        Trigger& trigger = volume.gameObject().AddComponent<Trigger>();
        trigger.OnEnter.Subscribe([this] { ++entries; });
        return trigger;
    }
    int entries = 0;
};

TEST_F(SceneTriggerTest, EveryEntryOfAnyColliderRaisesOnEnterAndLeavingRaisesNothing) {
    MakeTrigger();
    engine::BoxCollider& box = CreateBox("Crate", {0.0f, 1.0f, 5.0f}, glm::vec3(0.5f));
    Simulate(2);
    EXPECT_EQ(entries, 0);

    box.transform().SetPosition({0.0f, 1.0f, 0.0f});
    Simulate(2);
    EXPECT_EQ(entries, 1);
    box.transform().SetPosition({0.0f, 1.0f, 5.0f});
    Simulate(2);
    EXPECT_EQ(entries, 1) << "leaving does nothing";
    // Coming back after leaving counts as a new entry, so the hook is not used up by the first
    // one.
    box.transform().SetPosition({0.0f, 1.0f, 0.0f});
    Simulate(2);
    EXPECT_EQ(entries, 2);
}

TEST_F(SceneTriggerTest, AWalkingCharacterRaisesItToo) {
    MakeTrigger();
    CreateFloor();
    engine::CharacterController& walker = CreateController({0.0f, 0.0f, -4.0f});
    // The walk sets out from z = -4 towards the volume around z = 0. Many steps still give one
    // entry, since staying inside does not raise again.
    Walk(walker, {0.0f, 0.0f, 4.0f}, 90);
    EXPECT_EQ(entries, 1);
}

}  // namespace
