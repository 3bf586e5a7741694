/*
 * Loads the full gameplay scene and checks how the player is placed, wired and animated, and how
 * it dies and respawns there. A saved record, where a test needs one, is stored before
 * LoadGameplay, which picks the checkpoint or the spawn point and publishes the player and its
 * controller through GameManager. The tests take their objects from that shared instance and use
 * Step when something needs frames to happen, such as the controller's setup, a fall or an
 * animation.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/Animation/Animator.h"
#include "engine/Core/SceneApi.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Platform/Cursor.h"
#include "engine/Render/CameraRig.h"
#include "engine/UI/Button.h"
#include "scenes/DeathScreen.h"
#include "scenes/Layers.h"
#include "scenes/ShopSetup.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/player/Player.h"
#include "src/player/PlayerDie.h"
#include "src/player/ThirdPersonController.h"
#include "tests/core/GameFixture.h"

namespace {

using PlayerSpawnTest = GameFixture;

// The spawned player's character object.
engine::GameObject& Character() { return GameManager::Instance().thirdPersonController->gameObject(); }

// A quaternion and its negation describe the same rotation, so the sign of the dot product is
// dropped: both 1 and -1 count as equal. This holds for unit quaternions only.
bool SameRotation(glm::quat a, glm::quat b) { return std::abs(std::abs(glm::dot(a, b)) - 1.0f) < 1e-4f; }

// Where the first frame puts the player, by what "Progress" holds.
struct SpawnCase {
    const char* name;
    const char* progress;  // the stored record; empty for a first run
    // When true the expected pose is read from the scene's spawn point, and the two fields below
    // are not used.
    bool atSpawn;
    glm::vec3 position;
    glm::vec3 euler;  // (degrees)
};

class GameplaySpawnTest : public GameFixture, public testing::WithParamInterface<SpawnCase> {};

TEST_P(GameplaySpawnTest, RunPlacesThePlayerAtTheCheckpointOrTheSpawnPoint) {
    const SpawnCase& c = GetParam();
    // Has to come before LoadGameplay, since the player is placed during loading.
    if (*c.progress) Store("Progress", c.progress);
    LoadGameplay();
    GameManager& gm = GameManager::Instance();
    ASSERT_TRUE(gm.player);
    ASSERT_TRUE(gm.thirdPersonController);
    // No frame has run yet, so the pose must already be final when LoadGameplay returns.
    const engine::Transform& root = gm.player->transform();
    const engine::Transform& spawn = *gm.playerSpawn;
    const glm::vec3 position = c.atSpawn ? spawn.Position() : c.position;
    const glm::quat rotation = c.atSpawn ? spawn.Rotation() : engine::Mathf::Euler(c.euler);
    EXPECT_NEAR(glm::distance(root.Position(), position), 0.0f, 1e-5f);
    EXPECT_TRUE(SameRotation(root.Rotation(), rotation));
    // Compared without a tolerance: the character has to sit exactly at the root, with no offset
    // of its own.
    EXPECT_EQ(Character().transform().Position(), root.Position());
}

// A checkpoint at the origin counts as none, even with a saved rotation. The far pose uses 3e38,
// which still fits in a float, whose limit is about 3.4e38, but overflows to infinity once
// squared; it leads to the spawn point too.
INSTANTIATE_TEST_SUITE_P(
    Records, GameplaySpawnTest,
    testing::Values(
        SpawnCase{"FirstRun", "", true, {}, {}},
        SpawnCase{"SavedCheckpoint",
                  R"({"sessionProgress":{"position":{"X":5.0,"Y":1.0,"Z":7.0},"rotation":{"X":0.0,"Y":90.0,"Z":0.0}}})",
                  false, {5.0f, 1.0f, 7.0f}, {0.0f, 90.0f, 0.0f}},
        SpawnCase{"CheckpointAtTheOrigin",
                  R"({"sessionProgress":{"position":{"X":0.0,"Y":0.0,"Z":0.0},"rotation":{"X":0.0,"Y":90.0,"Z":0.0}}})",
                  true, {}, {}},
        SpawnCase{"PoseFarOutsideTheWorld",
                  R"({"sessionProgress":{"position":{"X":3e38,"Y":1.0,"Z":7.0},"rotation":{"X":0.0,"Y":90.0,"Z":0.0}}})",
                  true, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerSpawnTest, APoseFarOutsideTheWorldLeavesEveryFrameFinite) {
    Store("Progress", R"({"sessionProgress":{"position":{"X":3e38,"Y":1.0,"Z":7.0}}})");
    LoadGameplay();
    // A few frames let the controller and the camera work with the position, so an infinity or NaN
    // would have time to spread into either.
    Step(5);
    const glm::vec3 position = Character().transform().Position();
    EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z));
    const glm::vec3 camera = engine::FindWithTag("MainCamera")->transform().Position();
    EXPECT_TRUE(std::isfinite(camera.x) && std::isfinite(camera.y) && std::isfinite(camera.z));
}

TEST_F(PlayerSpawnTest, RunWiresTheSpawnedPlayerIntoTheGameState) {
    LoadGameplay();
    GameManager& gm = GameManager::Instance();
    ThirdPersonController& controller = *gm.thirdPersonController;
    Player& player = *gm.player;
    EXPECT_EQ(controller.gameObject().GetComponentInParent<Player>(), &player);
    EXPECT_EQ(controller.gameObject().layer, Layers::Player);
    EXPECT_TRUE(controller.gameObject().GetComponent<PlayerDie>());
    EXPECT_EQ(controller._controller.Get(), nullptr) << "taken before the first frame";
    // The controller looks up its character controller in its first frame, so _controller is null
    // before this Step and must not be used earlier.
    Step();
    ASSERT_TRUE(controller._controller);
    EXPECT_FLOAT_EQ(controller._controller->height(), 1.8f);
    EXPECT_FLOAT_EQ(controller._controller->radius(), 0.35f);
    // The skins and the belt: the first skin shows, the belt waits for a purchase.
    ASSERT_EQ(player.skins.size(), ShopSetup::LoadCatalogue().skins.size());
    // Skins are shown by switching whole objects on and off, with the first active by default.
    EXPECT_TRUE(player.skins[0]->ActiveSelf());
    EXPECT_FALSE(player.skins[1]->ActiveSelf());
    EXPECT_FALSE(player.belt->ActiveSelf());
    // The main camera follows the character's camera root.
    engine::CameraRig* rig = engine::FindWithTag("MainCamera")->GetComponent<engine::CameraRig>();
    ASSERT_TRUE(rig);
    // The link runs both ways: the rig follows the controller's camera target, and the controller
    // holds the same rig.
    EXPECT_EQ(rig->follow.Get(), &controller.CameraTarget->transform());
    EXPECT_EQ(controller.VirtualCamera.Get(), rig);
}

TEST_F(PlayerSpawnTest, TheAnimatorPlaysAfterTheControllerAndHasTheStatesOthersPlay) {
    LoadGameplay();
    engine::GameObject& character = Character();
    const auto& components = character.Components();
    // -1 stands for not found. The later check that controllerAt is at least 0 matters, as
    // otherwise a missing controller would let an animator at index 0 pass.
    std::ptrdiff_t controllerAt = -1, animatorAt = -1;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (dynamic_cast<ThirdPersonController*>(components[i].get())) controllerAt = static_cast<std::ptrdiff_t>(i);
        if (dynamic_cast<engine::Animator*>(components[i].get())) animatorAt = static_cast<std::ptrdiff_t>(i);
    }
    ASSERT_GE(controllerAt, 0);
    // The position in the component list stands for the order of updates, so the animator comes
    // after the controller that feeds it.
    EXPECT_GT(animatorAt, controllerAt);

    engine::Animator& animator = *character.GetComponent<engine::Animator>();
    for (const char* parameter : {"Speed", "Grounded", "Jump", "FreeFall", "MotionSpeed", "GetDamage", "Victory"})
        EXPECT_TRUE(animator.HasParameter(parameter)) << parameter;
    for (const char* state : {"Idle", "Run", "JumpStart", "InAir", "Land", "Hit", "GetDamage", "Victory", "Defeat",
                              "Attack"})
        EXPECT_TRUE(animator.HasState(0, engine::Animator::StringToHash(state))) << state;
    EXPECT_EQ(animator.GetLayerIndex("Kick"), 1);
    // The layer starts without weight, so its Kick state does not show in the pose until the
    // weight is raised.
    EXPECT_EQ(animator.GetLayerWeight(1), 0.0f);
    EXPECT_TRUE(animator.HasState(1, engine::Animator::StringToHash("Kick")));
}

TEST_F(PlayerSpawnTest, AVictoryTriggerPlaysVictoryAndThenReturnsToIdle) {
    LoadGameplay();
    engine::Animator& animator = *Character().GetComponent<engine::Animator>();
    Step(5);
    animator.SetTrigger("Victory");
    // One frame is enough for the trigger to take effect.
    Step();
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Victory"));
    // Leaves the state time to finish. Being back in Idle also shows that the trigger was used up
    // and did not start Victory again.
    Step(200);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));
}

// World 0: the spawned player stands on the ground, and falling into the gap between the two
// high ledges kills it; the death screen's button brings it back to the spawn point.
TEST_F(PlayerSpawnTest, InWorldZeroTheGapKillsAndTryAgainRespawns) {
    LoadGameplay();
    // Gives the character time to settle on the ground before its height is measured.
    Step(60);
    engine::GameObject& character = Character();
    ThirdPersonController& controller = *GameManager::Instance().thirdPersonController;
    EXPECT_TRUE(controller.Grounded);
    EXPECT_NEAR(character.transform().Position().y, 0.08f, 0.01f) << "on the ground a skin above its top";

    PlayerDie& die = *character.GetComponent<PlayerDie>();
    int deaths = 0;
    die.OnDie.Subscribe([&] { ++deaths; });
    engine::GameObject& gap = *engine::CurrentScene().Find("GapDeadZone");
    // Starts the character 2 m above the zone's position and lets it fall in. Exactly one death
    // over the 60 frames shows that staying in the zone does not kill again.
    character.transform().SetPosition(gap.transform().Position() + glm::vec3(0.0f, 2.0f, 0.0f));
    Step(60);
    EXPECT_EQ(deaths, 1);

    engine::GameObject& screen = GameManager::Instance().player->transform().Find("DeathScreen")->gameObject();
    ASSERT_TRUE(screen.ActiveSelf());
    FindComponent<engine::Button>(screen, DeathScreen::TryAgainButtonPath).onClick.Raise();
    EXPECT_FALSE(screen.ActiveSelf());
    // Read before another frame runs, so the button must move the character at once.
    EXPECT_NEAR(glm::distance(character.transform().Position(), GameManager::Instance().playerSpawn->Position()), 0.0f,
                1e-5f);
    // The restart locked the pointer, and that state is global, so it is released for the tests
    // that follow.
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
}

}  // namespace
