/*
 * Exercises death and restart with a real character, dead zone and physics frames. Moving the
 * character into the zone raises OnDie, which frees the pointer and shows the death screen;
 * Restart then moves the character to a saved pose or the spawn point, locks the pointer and
 * raises OnRestart. The fixture counts both events, and the parameterised suites build on it to
 * vary which object carries the handler and what pose is saved. Contact is only noticed when a
 * frame runs, so each move into the zone is followed by Step.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Platform/Cursor.h"
#include "engine/UI/Button.h"
#include "scenes/DeathScreen.h"
#include "scenes/Layout.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/player/DeadZone.h"
#include "tests/player/PlayerWorldFixture.h"

namespace {

// A player on a floor beside a dead zone: a 4 m box centred 10 m ahead of it.
class PlayerDieTest : public PlayerWorldTest {
protected:
    void SetUp() override {
        PlayerWorldTest::SetUp();
        Floor();
        // Centred on (0, 1, 10) with size (4, 2, 4), the box spans x -2 to 2, y 0 to 2 and z 8 to
        // 12, so a player at the origin starts well outside it.
        zone = &Layout::Build(
            {{"kind", "deadZone"}, {"name", "Pit"}, {"position", {0.0, 1.0, 10.0}}, {"size", {4.0, 2.0, 4.0}}}, nullptr);
        MakePlayer({0.0f, 0.0f, 0.0f});
        // The counters subscribe before a test can add its own handler; RestartTest relies on this
        // order when it reads restarts from inside a later handler.
        die->OnDie.Subscribe([this] { ++deaths; });
        die->OnRestart.Subscribe([this] { ++restarts; });
        Step();
    }

    void TearDown() override {
        // The lock state is global, and Restart leaves the pointer locked, so it is released here
        // before the next test.
        engine::Cursor::SetLockState(engine::CursorLockMode::None);
        PlayerWorldTest::TearDown();
    }

    // Moves the character in one go, as a teleport.
    void PutCharacter(glm::vec3 feet) {
        // Writes the transform directly, so the path between the two points is not swept; the
        // frame that follows lets physics find the new overlap.
        character->transform().SetPosition(feet);
        Step();
    }

    engine::GameObject* zone = nullptr;
    int deaths = 0;
    int restarts = 0;
};

TEST_F(PlayerDieTest, EnteringADeadZoneKillsThePlayer) {
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
    PutCharacter({0.0f, 0.0f, 10.0f});
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Playing(SoundType::Fail), 1);
    EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::None) << "the pointer is freed";
    EXPECT_TRUE(capsule->IsLive()) << "dying changes nothing else";
}

TEST_F(PlayerDieTest, EnteringTwiceWithoutARestartDiesTwice) {
    PutCharacter({0.0f, 0.0f, 10.0f});
    // Leaving the zone is what makes the next move a new entry. No Restart is called, so the
    // handler must not wait for one before dying again.
    PutCharacter({0.0f, 0.0f, 0.0f});
    PutCharacter({0.0f, 0.0f, 10.0f});
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(Playing(SoundType::Fail), 2);
}

// Only a collider whose own object carries the death handler dies.
enum class HandlerOn { Self, Parent, Child };

struct ZoneCase {
    // Becomes part of the generated test name, so it may hold only letters, digits and
    // underscores, and must be unique within the suite.
    const char* name;
    HandlerOn handler;
    bool dies;
};

class DeadZoneTargetTest : public PlayerDieTest, public testing::WithParamInterface<ZoneCase> {};

TEST_P(DeadZoneTargetTest, OnlyTheCollidersOwnObjectCounts) {
    const ZoneCase& c = GetParam();
    engine::GameObject& parent = engine::CreateGameObject("Parent");
    // Keeps the whole hierarchy away from the zone until the ball is moved, so no death can come
    // from the starting pose.
    parent.transform().SetPosition({8.0f, 5.0f, 0.0f});
    engine::GameObject& ball = engine::CreateGameObject("Ball", &parent.transform());
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    // Without gravity the ball stays at the centre of the zone while the frames run.
    ball.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    engine::GameObject& child = engine::CreateGameObject("Child", &ball.transform());
    engine::GameObject& carrier = c.handler == HandlerOn::Self ? ball : c.handler == HandlerOn::Parent ? parent : child;
    PlayerDie& handler = carrier.AddComponent<PlayerDie>();
    handler.Construct(*spawn);
    int died = 0;
    handler.OnDie.Subscribe([&] { ++died; });
    Step();

    // Sets the ball's world position, so it lands in the zone despite its parent's offset. The
    // child moves along with it and the parent stays behind; neither of those may die on the
    // ball's behalf.
    ball.transform().SetPosition({0.0f, 1.0f, 10.0f});
    Step(2);
    EXPECT_EQ(died, c.dies ? 1 : 0);
    EXPECT_EQ(deaths, 0) << "the player stayed out";
}

INSTANTIATE_TEST_SUITE_P(Carriers, DeadZoneTargetTest,
                         testing::Values(ZoneCase{"OnTheColliderItself", HandlerOn::Self, true},
                                         ZoneCase{"OnAParent", HandlerOn::Parent, false},
                                         ZoneCase{"OnAChild", HandlerOn::Child, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Restart goes to the saved checkpoint pose, or to the spawn point when none is saved.
struct RestartCase {
    const char* name;
    glm::vec3 savedPosition;
    glm::vec3 savedRotation;  // Euler angles (degrees)
    // When true the whole saved pose is ignored, its rotation included, and the spawn point's
    // position and rotation are expected.
    bool toSpawn;
};

class RestartTest : public PlayerDieTest, public testing::WithParamInterface<RestartCase> {};

TEST_P(RestartTest, RestartMovesTheCharacterLocksThePointerAndRaisesOnRestart) {
    const RestartCase& c = GetParam();
    // Moves the spawn point off the character's starting pose, so a restart that left the
    // character where it was, or put it at the origin, would fail.
    spawn->SetPositionAndRotation({-3.0f, 0.5f, 2.0f}, engine::Mathf::Euler(0.0f, 135.0f, 0.0f));
    SessionProgress& session = EntryPoint::Instance->Progress()->sessionProgress;
    session.position = {c.savedPosition.x, c.savedPosition.y, c.savedPosition.z};
    session.rotation = {c.savedRotation.x, c.savedRotation.y, c.savedRotation.z};
    PutCharacter({0.0f, 0.0f, 10.0f});
    ASSERT_EQ(deaths, 1);

    // Starts at -1 so that a handler that never ran differs from one that ran with a count of 0. A
    // final value of 1 shows it ran after the fixture's counter.
    int restartsSeen = -1;
    die->OnRestart.Subscribe([&] {
        restartsSeen = restarts;
        EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::Locked) << "locked before the hook";
    });
    die->Restart();
    const glm::vec3 position = c.toSpawn ? spawn->Position() : c.savedPosition;
    const glm::quat rotation = c.toSpawn ? spawn->Rotation() : engine::Mathf::Euler(c.savedRotation);
    // Checked before another frame runs, so the move must be immediate. The check after Step
    // allows 0.1 m, since a frame of physics may shift the character slightly.
    EXPECT_NEAR(glm::distance(Feet(), position), 0.0f, 1e-5f);
    EXPECT_TRUE(SameRotation(character->transform().Rotation(), rotation));
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(restartsSeen, 1);

    Step();
    EXPECT_NEAR(glm::distance(Feet(), position), 0.0f, 0.1f) << "the capsule follows the direct move";
}

// The position alone decides whether a checkpoint exists: a 70 degree rotation saved at the origin
// still leads to the spawn point. The comparison has a tolerance, as an offset of 5e-6 counts as
// the origin too.
INSTANTIATE_TEST_SUITE_P(
    Poses, RestartTest,
    testing::Values(RestartCase{"NoCheckpointGoesToTheSpawnPoint", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true},
                    RestartCase{"ACheckpointAtTheOriginCountsAsNone", {0.0f, 0.0f, 0.0f}, {0.0f, 70.0f, 0.0f}, true},
                    RestartCase{"AlmostTheOriginCountsAsNone", {5e-6f, 0.0f, 0.0f}, {0.0f, 70.0f, 0.0f}, true},
                    RestartCase{"ASavedPoseIsUsed", {6.0f, 1.0f, -4.0f}, {0.0f, 250.0f, 0.0f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerDieTest, TheDeathScreenShowsOnDeathAndItsButtonRestartsAndHidesIt) {
    engine::GameObject& screen = player->transform().Find("DeathScreen")->gameObject();
    engine::Button& tryAgain = FindComponent<engine::Button>(screen, DeathScreen::TryAgainButtonPath);
    EXPECT_FALSE(screen.ActiveSelf());

    PutCharacter({0.0f, 0.0f, 10.0f});
    EXPECT_TRUE(screen.ActiveSelf());
    // Raises the click event directly, so the button's wiring is tested without pointer input or
    // layout.
    tryAgain.onClick.Raise();
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(screen.ActiveSelf());
    EXPECT_NEAR(glm::distance(Feet(), spawn->Position()), 0.0f, 1e-5f);
}

}  // namespace
