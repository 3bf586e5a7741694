#include "src/AI/NM_mover.h"

#include "engine/Physics/CharacterController.h"
#include "src/core/GameManager.h"
#include "src/player/ThirdPersonController.h"
#include "tests/AI/BotFixture.h"

namespace {

// A follower and a stand-in for the player: an object whose controller GameManager keeps.
class FollowerTest : public BotTest {
protected:
    engine::GameObject& player = CreateObject("Player", {0.0f, 0.0f, 10.0f});
    engine::GameObject& follower = CreateObject("Follower", {0.0f, 0.0f, -10.0f});
    engine::NavMeshAgent& agent = follower.AddComponent<engine::NavMeshAgent>();
    NM_mover& mover = follower.AddComponent<NM_mover>();

    void SetUp() override {
        // Only its object matters here; switched off, it never asks for its collaborators.
        auto& controller = player.AddComponent<ThirdPersonController>();
        controller.SetEnabled(false);
        GameManager::Instance().thirdPersonController = &controller;
        agent.stoppingDistance = 0.5f;  // the follower replaces it
        mover.canChase = mover.canMove = true;
    }
};

TEST_F(FollowerTest, AFollowerWalksAfterThePlayerAndHaltsFourUnitsAway) {
    Step(60 * 8);
    EXPECT_EQ(agent.stoppingDistance, 4.0f);
    const float gap = glm::distance(follower.transform().Position(), player.transform().Position());
    EXPECT_LE(gap, 4.05f);
    EXPECT_GT(gap, 3.5f);
    EXPECT_EQ(glm::length(agent.velocity()), 0.0f);
    // The player walks on: the follower comes after.
    player.transform().SetPosition({10.0f, 0.0f, 10.0f});
    Step(60 * 6);
    EXPECT_NEAR(glm::distance(follower.transform().Position(), player.transform().Position()), 4.0f, 0.5f);
}

TEST_F(FollowerTest, ClearingAFlagLeavesItHeadingForTheLastPosition) {
    Step(60);
    mover.canMove = false;
    const glm::vec3 last = player.transform().Position();
    player.transform().SetPosition({-15.0f, 0.0f, 15.0f});
    Step(60 * 8);
    EXPECT_LE(glm::distance(follower.transform().Position(), last), 4.05f);
}

}  // namespace
