/*
 * Plays the real scene frame by frame and checks its moving parts: bots reaching their camps,
 * agents standing on their world's surface, the follower's distance, and the checkpoint course
 * with its rising lava. The character is teleported rather than walked, with a few frames after
 * each jump for the game to notice where it landed. The course tests depend on order: the start
 * must be entered before a checkpoint is touched, and the stored progress then decides where a new
 * run or a restart puts the player.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/Core/Random.h"
#include "engine/Core/SceneApi.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/UI/Text.h"
#include "src/AI/AIBrain.h"
#include "src/AI/NM_mover.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/player/PlayerDie.h"
#include "src/player/ThirdPersonController.h"
#include "src/world/Obstacles/Checkpoint.h"
#include "src/world/Obstacles/CheckpointCounter.h"
#include "src/world/Obstacles/GameTimer.h"
#include "src/world/Obstacles/Lava.h"
#include "tests/core/GameFixture.h"

namespace {

// The real Gameplay scene played headless: the first world's bots, follower and checkpoint course.
class WorldLifeTest : public GameFixture {
protected:
    engine::Transform& Character() { return GameManager::Instance().thirdPersonController->transform(); }

    void TeleportTo(glm::vec3 position) {
        Character().SetPosition(position);
        Step(5);
    }

    // Throws when no id matches, so the test fails with the missing name instead of going on with
    // a null checkpoint. Inactive checkpoints are searched too.
    static Checkpoint& CheckpointNamed(const std::string& id) {
        for (Checkpoint* checkpoint : engine::CurrentScene().FindObjectsOfType<Checkpoint>(true))
            if (checkpoint->Id == id) return *checkpoint;
        throw std::runtime_error("no checkpoint " + id);
    }
    static std::string CounterText() {
        return engine::CurrentScene().FindObjectOfType<CheckpointCounter>(true)->_counter->text;
    }
    static Lava& TheLava() { return *engine::CurrentScene().FindObjectOfType<Lava>(true); }
    static glm::vec3 Pad(const Checkpoint& checkpoint) { return checkpoint.transform().Position(); }
};

TEST_F(WorldLifeTest, BotsOfTheFirstWorldWalkToTheirCampsAndTrainThereWithTheirLabels) {
    // Seeded before the scene loads, so random choices made during loading repeat from run to run
    // as well.
    engine::Random::Seed(12);
    LoadGameplay();
    const auto brains = engine::CurrentScene().FindObjectsOfType<AIBrain>();
    ASSERT_GE(brains.size(), 4u);
    bool trained = false;
    // Allows up to 5400 frames, 90 seconds of play at 60 frames a second, and stops after the
    // first frame in which a bot trains at its camp. The distance is checked for every bot
    // training in that frame.
    for (int i = 0; i < 60 * 90 && !trained; ++i) {
        Step();
        for (AIBrain* brain : brains)
            if (brain->fight && brain->Camp()) {
                EXPECT_LE(glm::distance(brain->transform().Position(), brain->Camp()->Position()), 1.2f + 1e-3f);
                trained = true;
            }
    }
    EXPECT_TRUE(trained);
    for (AIBrain* brain : brains) {
        const glm::vec3 p = brain->transform().Position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_EQ(brain->nameAIText->text, brain->Name());
        EXPECT_FALSE(brain->forceText->text.empty());
    }
}

TEST_F(WorldLifeTest, EveryWorldsWalkersStandOnItsSurfaceOnceTheWorldIsShown) {
    LoadGameplay();
    Step(2);
    // The roots are collected once, inactive ones included, before the loop below starts switching
    // them on and off.
    std::vector<engine::GameObject*> roots;
    for (engine::NavMeshSurface* surface : engine::CurrentScene().FindObjectsOfType<engine::NavMeshSurface>(true))
        roots.push_back(&surface->gameObject());
    ASSERT_EQ(roots.size(), 5u);
    for (engine::GameObject* shown : roots) {
        // Exactly one world is active at a time, so the agents are judged on their own world's
        // surface with the others switched off.
        for (engine::GameObject* root : roots) root->SetActive(root == shown);
        Step(60);
        const auto agents = shown->GetComponentsInChildren<engine::NavMeshAgent>();
        EXPECT_GE(agents.size(), 8u) << shown->name;
        for (engine::NavMeshAgent* agent : agents) {
            EXPECT_TRUE(agent->isOnNavMesh()) << shown->name << ": " << agent->gameObject().name;
            const glm::vec3 p = agent->transform().Position();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        }
        EXPECT_GE(shown->GetComponentsInChildren<AIBrain>().size(), 4u) << shown->name;
    }
}

TEST_F(WorldLifeTest, TheFollowerKeepsFourUnitsBehindThePlayer) {
    LoadGameplay();
    Step(60);
    TeleportTo({-5.0f, 0.05f, -10.0f});
    // Six seconds for the follower to catch up with the jump and settle at its distance.
    Step(60 * 6);
    const NM_mover& follower = *engine::CurrentScene().FindObjectOfType<NM_mover>();
    const float gap = glm::distance(follower.transform().Position(), Character().Position());
    EXPECT_NEAR(gap, 4.0f, 0.3f);
}

TEST_F(WorldLifeTest, TheCourseCountsCheckpointsAndARestartedGameRespawnsAtTheLastOne) {
    LoadGameplay();
    Step(10);
    EXPECT_FALSE(TheLava().IsMoving());
    // Stepping into the start begins the course.
    TeleportTo({34.0f, 0.05f, 0.0f});
    EXPECT_TRUE(TheLava().IsMoving());
    EXPECT_EQ(CounterText(), "0/5");
    TeleportTo(Pad(CheckpointNamed("course_1")) + glm::vec3(0.0f, 0.05f, 0.0f));
    EXPECT_EQ(CounterText(), "1/5");
    // The checkpoint must already be in storage here, because the new run below has nothing else
    // to learn it from.
    EXPECT_NE(Prefs().GetString("Progress").find("course_1"), std::string::npos);

    // The scene is built afresh while the stored progress stays, so the respawn and the counter
    // show that the course is restored from storage, without stepping into the start again.
    NewRun();
    LoadGameplay();
    Step(5);
    const glm::vec3 pad = Pad(CheckpointNamed("course_1"));
    EXPECT_NEAR(glm::distance(Character().Position(), pad), 0.0f, 0.3f);
    // The course goes on at once, the lava ten units under the checkpoint.
    EXPECT_TRUE(TheLava().IsMoving());
    EXPECT_EQ(CounterText(), "1/5");
    EXPECT_NEAR(TheLava().transform().Position().y, pad.y - 10.0f, 0.2f);
}

TEST_F(WorldLifeTest, RisingLavaKillsAndTheRestartReturnsToTheLastCheckpoint) {
    LoadGameplay();
    Step(10);
    TeleportTo({34.0f, 0.05f, 0.0f});
    TeleportTo(Pad(CheckpointNamed("course_1")) + glm::vec3(0.0f, 0.05f, 0.0f));
    PlayerDie& die = *Character().gameObject().GetComponent<PlayerDie>();
    int deaths = 0;
    die.OnDie.Subscribe([&] { ++deaths; });
    // Down on the ground beside the course the lava reaches the player first.
    TeleportTo({40.0f, 0.05f, 5.0f});
    // Waits for the first death, for at most 7200 frames or two minutes of play, so lava that
    // never arrives fails the assertion below instead of hanging the test.
    for (int i = 0; i < 60 * 120 && deaths == 0; ++i) Step();
    ASSERT_GE(deaths, 1);
    const float halted = TheLava().transform().Position().y;
    Step(60);
    // Compared exactly, without a tolerance: after a death the lava must not creep at all during
    // the following second.
    EXPECT_EQ(TheLava().transform().Position().y, halted);
    die.Restart();
    Step(2);
    EXPECT_NEAR(glm::distance(Character().Position(), Pad(CheckpointNamed("course_1"))), 0.0f, 0.3f);
    // The same ten units under the checkpoint as after a new run, with the pad's height written
    // out as 3, so the lava starts again near -7.
    EXPECT_NEAR(TheLava().transform().Position().y, 3.0f - 10.0f, 0.2f);
}

}  // namespace
