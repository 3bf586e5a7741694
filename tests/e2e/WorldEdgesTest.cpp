/*
 * Sends the character against the limits of world 0, or drops it below them, and counts deaths
 * through an event. The base setup has to run first, since it loads the scene that holds the
 * character subscribed to.
 */
#include <gtest/gtest.h>

#include "src/player/PlayerDie.h"
#include "tests/e2e/WalkingFixture.h"

namespace {

// The real Gameplay scene: where the player can walk in world 0, and what catches a fall.
class WorldEdgesTest : public WalkingFixture {
protected:
    void SetUp() override {
        WalkingFixture::SetUp();
        Character().GetComponent<PlayerDie>()->OnDie.Subscribe([this] { ++deaths; });
    }

    int deaths = 0;
};

TEST_F(WorldEdgesTest, TheGroundUnderTheGapBetweenTheTallBlocksCannotBeWalkedInto) {
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0.0f ? "from the west" : "from the east");
        // Side 1 starts at x = 3 heading east and side -1 at x = 9 heading west, so both walk at
        // the gap around x = 6. Two seconds unhindered would cover about 10.7 units, enough to
        // cross it.
        Walk({6.0f - 3.0f * side, 0.1f, 14.438f}, {side, 0.0f, 0.0f}, 2.0f);
        EXPECT_EQ(deaths, 0);
    }
}

TEST_F(WorldEdgesTest, TheEdgeOfTheWorldStopsThePlayer) {
    const struct {
        const char* name;
        glm::vec3 direction;
    } edges[] = {{"east", {1, 0, 0}}, {"west", {-1, 0, 0}}, {"north", {0, 0, 1}}, {"south", {0, 0, -1}}};
    for (const auto& edge : edges) {
        SCOPED_TRACE(edge.name);
        // Starting at 110, three seconds at 5.335 m/s would reach about 126, so staying below 120
        // means something stopped the walk.
        Walk(edge.direction * 110.0f + glm::vec3(0.0f, 0.1f, 0.0f), edge.direction, 3.0f);
        EXPECT_LT(glm::dot(Position(), edge.direction), 120.0f) << "the ground ends at 120";
        EXPECT_GT(Position().y, -0.5f);
    }
}

TEST_F(WorldEdgesTest, WhateverFallsUnderTheWorldDies) {
    Character().transform().SetPosition({0.0f, -25.0f, 0.0f});
    Step(60);
    EXPECT_EQ(deaths, 1);
}

}  // namespace
