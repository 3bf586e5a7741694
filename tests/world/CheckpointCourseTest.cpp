/*
 * Runs checkpoints, their shared counter, the game timer and rising lava in a simulated player
 * world, and checks label texts, saved session progress and positions. The fixture hangs a counter
 * and a timer with their labels on one board. A test builds checkpoints from layout data, gives
 * the counter its start values and constructs the checkpoint with both; touches have an effect
 * only after that. The lava tests put a pose into the session, directly or by touching a
 * checkpoint, before they construct the lava, because its start height is derived from that pose.
 */
#include <nlohmann/json.hpp>

#include "engine/UI/Text.h"
#include "scenes/Layout.h"
#include "src/core/SaveLoad.h"
#include "src/world/Obstacles/Checkpoint.h"
#include "src/world/Obstacles/CheckpointCounter.h"
#include "src/world/Obstacles/FinalCheckPoint.h"
#include "src/world/Obstacles/GameTimer.h"
#include "src/world/Obstacles/Lava.h"
#include "tests/player/PlayerWorldFixture.h"

namespace {

using nlohmann::json;

// A counter and a timer with their labels, and checkpoints built from the data's entries.
class CheckpointCourseTest : public PlayerWorldTest {
protected:
    engine::GameObject* board = nullptr;
    CheckpointCounter* counter = nullptr;
    GameTimer* timer = nullptr;
    engine::Text* counterText = nullptr;
    engine::Text* timerText = nullptr;

    void SetUp() override {
        PlayerWorldTest::SetUp();
        Floor();
        board = &engine::CreateGameObject("Board");
        counterText = &engine::CreateGameObject("Counter", &board->transform()).AddComponent<engine::Text>();
        timerText = &engine::CreateGameObject("Timer", &board->transform()).AddComponent<engine::Text>();
        counter = &board->AddComponent<CheckpointCounter>();
        // The labels are linked before a test calls Construct, because the text is written
        // straight away: timer->Construct(0.0f) shows 00:00:00 with no step in between.
        counter->_counter = counterText;
        timer = &board->AddComponent<GameTimer>();
        timer->_timerText = timerText;
    }

    // Goes through the layout builder, so id, final flag and pose arrive as they do from scene
    // data. The yaw is in degrees about the vertical axis. The result still needs Construct before
    // it reacts to a touch.
    Checkpoint& MakeCheckpoint(const std::string& id, glm::vec3 position, bool final = false, float yaw = 0.0f) {
        engine::GameObject& root = Layout::Build(json{{"kind", "checkpoint"},
                                                      {"id", id},
                                                      {"final", final},
                                                      {"position", {position.x, position.y, position.z}},
                                                      {"eulerAngles", {0.0, yaw, 0.0}}},
                                                 nullptr);
        return *root.GetComponent<Checkpoint>();
    }

    SessionProgress& Session() { return EntryPoint::Instance->Progress()->sessionProgress; }
    std::string StoredProgress() { return Prefs().GetString("Progress"); }

    // Walks a fresh player through the checkpoint's volume.
    void Touch(Checkpoint& checkpoint) {
        // The player starts 4 units back along z, settles there, and is then set down in the
        // middle, so the physics sees an entry and not a body that was inside from the start. For
        // a checkpoint at (5, 0, 3) that is from z -1 to z 3.
        const glm::vec3 at = checkpoint.transform().Position();
        MakePlayer(at + glm::vec3(0.0f, 0.05f, -4.0f));
        Settle();
        character->transform().SetPosition(at + glm::vec3(0.0f, 0.05f, 0.0f));
        Step(2);
        // The player is switched off and destroyed, with steps for that to take effect, so the
        // next Touch enters with a new character. The second touch of one checkpoint relies on
        // this to be counted again.
        player->gameObject().SetActive(false);
        engine::Destroy(player->gameObject());
        Step(2);
    }
};

TEST_F(CheckpointCourseTest, TheFirstTouchSavesTheCheckpointsPoseAndALaterOneOnlyCountsAndStores) {
    Checkpoint& checkpoint = MakeCheckpoint("a", {5.0f, 0.0f, 3.0f}, false, 90.0f);
    counter->Construct(0, 5);
    checkpoint.Construct(*counter, *timer);
    EXPECT_EQ(counterText->text, "0/5");
    Touch(checkpoint);
    EXPECT_EQ(counterText->text, "1/5");
    EXPECT_EQ(Session().checkpoints, std::vector<std::string>{"a"});
    // The saved pose is the checkpoint's own, (5, 0, 3) turned by 90 degrees, and not that of the
    // player who touched it. The yaw gets a small tolerance because it may pass through a rotation
    // and back.
    EXPECT_FLOAT_EQ(Session().position.X, 5.0f);
    EXPECT_FLOAT_EQ(Session().position.Z, 3.0f);
    EXPECT_NEAR(Session().rotation.Y, 90.0f, 0.01f);
    EXPECT_NE(StoredProgress().find("\"checkpoints\":[\"a\"]"), std::string::npos);
    // The id is already in the session now: the counter still goes from 1 to 2, but the list must
    // not gain a second "a".
    Touch(checkpoint);
    EXPECT_EQ(counterText->text, "2/5");
    EXPECT_EQ(Session().checkpoints, std::vector<std::string>{"a"});
}

TEST_F(CheckpointCourseTest, CheckpointsSharingAnIdSaveOnlyTheFirstPose) {
    Checkpoint& first = MakeCheckpoint("same", {5.0f, 0.0f, 0.0f});
    Checkpoint& second = MakeCheckpoint("same", {-5.0f, 0.0f, 0.0f});
    counter->Construct(0, 2);
    first.Construct(*counter, *timer);
    second.Construct(*counter, *timer);
    // The second one is touched first, so x -5 is the pose to keep. Touching the other at x 5
    // finds the id already saved, leaves the pose alone and still counts, which gives 2/2.
    Touch(second);
    Touch(first);
    EXPECT_FLOAT_EQ(Session().position.X, -5.0f);
    EXPECT_EQ(counterText->text, "2/2");
}

TEST_F(CheckpointCourseTest, ConstructingATakenCheckpointRaisesOnTakenOnceBeforeItsCounterIsStored) {
    // The id has to be in the session before Construct, which is where a checkpoint finds out that
    // it was taken in an earlier run.
    Session().checkpoints = {"taken"};
    Checkpoint& checkpoint = MakeCheckpoint("taken", {5.0f, 0.0f, 0.0f});
    int raised = 0;
    bool constructedWhenRaised = true;
    // Subscribed before Construct, since the event is raised inside that call. The handler records
    // IsConstructed at that very moment; it starts as true so that a handler that never ran could
    // not pass for the expected false.
    checkpoint.OnTaken.Subscribe([&] {
        ++raised;
        constructedWhenRaised = checkpoint.IsConstructed();
    });
    checkpoint.Construct(*counter, *timer);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(constructedWhenRaised);
    Checkpoint& fresh = MakeCheckpoint("fresh", {-5.0f, 0.0f, 0.0f});
    int freshRaised = 0;
    fresh.OnTaken.Subscribe([&] { ++freshRaised; });
    fresh.Construct(*counter, *timer);
    EXPECT_EQ(freshRaised, 0);
}

TEST_F(CheckpointCourseTest, TheFinalCheckpointRaisesItsHookBeforeFillingTheCounterAndSavesNothing) {
    Checkpoint& final = MakeCheckpoint("end", {5.0f, 0.0f, 0.0f}, true);
    Checkpoint& ordinary = MakeCheckpoint("mid", {-5.0f, 0.0f, 0.0f});
    counter->Construct(1, 5);
    final.Construct(*counter, *timer);
    ordinary.Construct(*counter, *timer);
    std::string seenByFinal, seenByOrdinary;
    // The handlers copy the label while the hook runs, which shows whether the counter had changed
    // by then. The final checkpoint's hook still sees 1/5, and only afterwards does the counter
    // fill to 5/5.
    final.OnTrigger.Subscribe([&] { seenByFinal = counterText->text; });
    ordinary.OnTrigger.Subscribe([&] { seenByOrdinary = counterText->text; });
    Touch(final);
    EXPECT_EQ(seenByFinal, "1/5");
    EXPECT_EQ(counterText->text, "5/5");
    EXPECT_TRUE(Session().checkpoints.empty());
    // An ordinary checkpoint works in the other order: it counts first and raises its hook after,
    // so the handler reads 6/5. That value also shows that the counter is not capped at its total.
    Touch(ordinary);
    EXPECT_EQ(seenByOrdinary, "6/5");
}

TEST_F(CheckpointCourseTest, AnyColliderEnteringACheckpointCountsAndSaves) {
    Checkpoint& checkpoint = MakeCheckpoint("crate", {5.0f, 0.0f, 0.0f});
    counter->Construct(0, 3);
    checkpoint.Construct(*counter, *timer);
    engine::GameObject& box = Solid("Box", {-10.0f, 0.5f, 0.0f}, glm::vec3(0.5f));
    // One step with the box far away at x -10 lets the physics know it there, so that the move to
    // x 5 registers as an entry.
    Step();
    box.transform().SetPosition({5.0f, 1.0f, 0.0f});
    Step(2);
    EXPECT_EQ(counterText->text, "1/3");
    EXPECT_EQ(Session().checkpoints, std::vector<std::string>{"crate"});
}

TEST_F(CheckpointCourseTest, ATouchBeforeConstructionChangesNothing) {
    Checkpoint& checkpoint = MakeCheckpoint("early", {5.0f, 0.0f, 0.0f});
    int raised = 0;
    checkpoint.OnTrigger.Subscribe([&] { ++raised; });
    Touch(checkpoint);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(Session().checkpoints.empty());
}

TEST_F(CheckpointCourseTest, TheTimerCountsGameTimeAndStandsStillAtTimeScaleZero) {
    timer->Construct(0.0f);
    EXPECT_EQ(timerText->text, "00:00:00");
    // 90 * 16 steps of 0.0625 s add up to exactly 90 s, so no rounding error can leave the label a
    // second short of 00:01:30.
    for (int i = 0; i < 90 * 16; ++i) Engine().Step(0.0625f);  // exact in binary
    EXPECT_EQ(timerText->text, "00:01:30");
    engine::Time::SetTimeScale(0.0f);
    // These steps amount to 6 s of unscaled time; a timer that ignored the scale would show
    // 00:01:36.
    for (int i = 0; i < 60; ++i) Engine().Step(0.1f);
    EXPECT_EQ(timerText->text, "00:01:30");
    // Time runs again before the timer is stopped, so the unchanged label afterwards is due to
    // StopTimer and not to the scale.
    engine::Time::SetTimeScale(1.0f);
    timer->StopTimer();
    Step(120);
    EXPECT_EQ(timerText->text, "00:01:30");
}

TEST_F(CheckpointCourseTest, ATimerDropsWholeDays) {
    // One day and 61 seconds: the day is dropped and the rest reads as 1 minute 1 second.
    timer->Construct(86400.0f + 61.0f);
    EXPECT_EQ(timerText->text, "00:01:01");
}

// One case: the name becomes the test's suffix, and expected is savedHeight minus 10, so 25 gives
// 15 and a session without a checkpoint (height 0) gives -10.
struct LavaStart {
    const char* name;
    float savedHeight;
    float expected;
};

class LavaStartTest : public CheckpointCourseTest, public ::testing::WithParamInterface<LavaStart> {};

TEST_P(LavaStartTest, LavaStartsTenUnitsBelowTheSavedCheckpointAtXZZero) {
    Session().position = Vector3Data(0.0f, GetParam().savedHeight, 0.0f);
    engine::GameObject& lava = Layout::Build(json{{"kind", "lava"}, {"speed", 1.0}, {"center", {20.0, 0.0, 5.0}}}, nullptr);
    // Moved off to (7, 3, 7) first, so the zeros in x and z and the new height can only come from
    // Construct.
    lava.transform().SetPosition({7.0f, 3.0f, 7.0f});
    MakePlayer({0.0f, 0.05f, 0.0f});
    lava.GetComponent<Lava>()->Construct(*die);
    EXPECT_EQ(lava.transform().Position(), glm::vec3(0.0f, GetParam().expected, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(Saves, LavaStartTest,
                         ::testing::Values(LavaStart{"NoCheckpoint", 0.0f, -10.0f}, LavaStart{"AtTwentyFive", 25.0f, 15.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckpointCourseTest, LavaHaltsWhileThePlayerIsDeadAndDropsBackAfterTheRestart) {
    Session().position = Vector3Data(0.0f, 5.0f, 0.0f);
    engine::GameObject& object = Layout::Build(json{{"kind", "lava"}, {"speed", 2.0}}, nullptr);
    Lava& lava = *object.GetComponent<Lava>();
    MakePlayer({0.0f, 0.05f, 0.0f});
    lava.Construct(*die);
    // Saved height 5 puts the start at -5; one second at speed 2 brings the lava to -3.
    Step(60);
    EXPECT_NEAR(object.transform().Position().y, -3.0f, 0.05f);
    die->Die();
    Step(60);
    EXPECT_NEAR(object.transform().Position().y, -3.0f, 0.05f);
    EXPECT_FALSE(lava.IsMoving());
    // The drop back to -5 happens within Restart, without a step, hence the tight tolerance. The
    // half second that follows adds 1 unit at speed 2 and ends at -4.
    die->Restart();
    EXPECT_TRUE(lava.IsMoving());
    EXPECT_NEAR(object.transform().Position().y, -5.0f, 0.001f);
    Step(30);
    EXPECT_NEAR(object.transform().Position().y, -4.0f, 0.05f);
}

TEST_F(CheckpointCourseTest, ThePlayerDiesInRisingLavaAndRespawnsAtTheLastCheckpoint) {
    Checkpoint& checkpoint = MakeCheckpoint("cp", {6.0f, 0.0f, 0.0f}, false, 90.0f);
    counter->Construct(0, 2);
    checkpoint.Construct(*counter, *timer);
    // This touch saves the pose that both later parts need: height 0 starts the lava at -10, and x
    // 6 with yaw 90 is where the player must reappear.
    Touch(checkpoint);
    engine::GameObject& object =
        Layout::Build(json{{"kind", "lava"}, {"speed", 4.0}, {"center", {0.0, 0.0, 0.0}}, {"size", {8.0, 20.0, 8.0}}}, nullptr);
    MakePlayer({0.0f, 0.05f, 0.0f});
    int deaths = 0;
    die->OnDie.Subscribe([&] { ++deaths; });
    object.GetComponent<Lava>()->Construct(*die);
    // Four seconds at speed 4 allow a rise of 16 units from -10, well past the feet of a player
    // standing at about 0.
    Step(60 * 4);
    EXPECT_GE(deaths, 1);
    die->Restart();
    EXPECT_NEAR(Feet().x, 6.0f, 0.01f);
    EXPECT_NEAR(Yaw(), 90.0f, 0.5f);
}

}  // namespace
