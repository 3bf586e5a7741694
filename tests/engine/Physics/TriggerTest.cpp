/*
 * Moves colliders into and out of trigger volumes and compares the calls that result with an
 * exact, ordered list. Calls are recorded as text in one shared log, written as receiver, event
 * and the other object in brackets. A typical test creates the volume and the collider apart, runs
 * a step so that they are known as separate, moves the collider by code and runs another step.
 * TakeTriggerLog hands over the log and empties it, so each check sees just what came after the
 * last one, while reading triggerLog directly leaves the entries in place.
 */
#include <string>

#include "tests/engine/Physics/PhysicsFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Something that can enter a volume: a box or a sphere moved by code, or a walking controller.
enum class Visitor { Box, Sphere, Controller };

// The name becomes the suffix of the test's name, so it must be unique within the suite and made
// of letters, digits or underscores.
struct VisitorCase {
    const char* name;
    Visitor visitor;
};

// Runs the same test body for each kind of visitor. Just the creating and the moving differ by
// kind, so the expected log is the same for all three.
class TriggerVisitorTest : public PhysicsTest, public ::testing::WithParamInterface<VisitorCase> {
protected:
    // Creates the visitor named "Thing" with its centre at `center`.
    Collider& CreateVisitor(glm::vec3 center) {
        switch (GetParam().visitor) {
            case Visitor::Box:
                return CreateBox("Thing", center, glm::vec3(0.5f));
            case Visitor::Sphere:
                return CreateSphere("Thing", center, 0.25f);
            case Visitor::Controller:
                // The controller is placed one unit below the wanted centre: for {5, 1, 0} it is
                // given {5, 0, 0}. MoveVisitor adds the controller's own centre offset back when
                // it works out where the controller is.
                return CreateController(center - glm::vec3(0.0f, 1.0f, 0.0f), "Thing");
        }
        // Reached only if the parameter holds none of the listed values; it gives every path a
        // collider to return.
        return CreateBox("Thing", center, glm::vec3(0.5f));
    }

    // Moves the visitor's centre to `center`: by code, or by the controller's own Move.
    void MoveVisitor(Collider& visitor, glm::vec3 center) {
        // The cast gives null for boxes and spheres, which are then moved by setting their
        // position.
        if (auto* controller = dynamic_cast<CharacterController*>(&visitor)) {
            // Move takes a displacement, not a target, so the present centre is subtracted. Going
            // from x = 5 to x = 0 at the same height passes {-5, 0, 0}.
            controller->Move(center - (controller->transform().Position() + controller->center()));
            return;
        }
        visitor.transform().SetPosition(center);
    }
};

TEST_P(TriggerVisitorTest, EnteringAndLeavingCallsBothObjectsOnceEach) {
    CreateTriggerVolume("Volume", {0.0f, 1.0f, 0.0f}, glm::vec3(2.0f));
    Collider& visitor = CreateVisitor({5.0f, 1.0f, 0.0f});
    // Without a probe the visitor's own calls would not be logged, and only the volume's half of
    // each pair would be seen.
    AddProbe(visitor.gameObject());
    SimulateSingleStep();
    ASSERT_THAT(TakeTriggerLog(), IsEmpty());

    MoveVisitor(visitor, {0.0f, 1.0f, 0.0f});
    SimulateSingleStep();
    // Both halves of the pair come from the same step, the volume's first.
    EXPECT_THAT(TakeTriggerLog(), ElementsAre("Volume.Enter(Thing)", "Thing.Enter(Volume)"));
    Simulate(3);
    EXPECT_THAT(TakeTriggerLog(), IsEmpty()) << "staying inside calls nothing more";

    MoveVisitor(visitor, {-5.0f, 1.0f, 0.0f});
    SimulateSingleStep();
    EXPECT_THAT(TakeTriggerLog(), ElementsAre("Volume.Exit(Thing)", "Thing.Exit(Volume)"));
    Simulate(3);
    EXPECT_THAT(TakeTriggerLog(), IsEmpty());
}

// The lambda turns each case's name into the test's suffix, so a failure names the visitor instead
// of an index.
INSTANTIATE_TEST_SUITE_P(Visitors, TriggerVisitorTest,
                         ::testing::Values(VisitorCase{"BoxMovedByCode", Visitor::Box},
                                           VisitorCase{"SphereMovedByCode", Visitor::Sphere},
                                           VisitorCase{"CharacterController", Visitor::Controller}),
                         [](const auto& info) { return std::string(info.param.name); });

// A box inside a volume, each with a probe, after the enter calls.
class TriggerInsideTest : public PhysicsTest {
protected:
    // Ends with the box inside and the log emptied, so each test sees only the calls it causes
    // itself. A failed ASSERT here keeps the test body from running on a wrong starting state.
    void SetUp() override {
        volume = &CreateTriggerVolume("Volume", {0.0f, 1.0f, 0.0f}, glm::vec3(2.0f));
        box = &CreateBox("Box", {5.0f, 1.0f, 0.0f}, glm::vec3(0.5f));
        AddProbe(box->gameObject());
        SimulateSingleStep();
        box->transform().SetPosition({0.0f, 1.0f, 0.0f});
        SimulateSingleStep();
        ASSERT_THAT(TakeTriggerLog(), ElementsAre("Volume.Enter(Box)", "Box.Enter(Volume)"));
    }

    // Plain pointers set by SetUp. After a test destroys the box's object, `box` must not be used
    // again.
    BoxCollider* volume = nullptr;
    BoxCollider* box = nullptr;
};

TEST_F(TriggerInsideTest, DeactivatingTheOtherObjectGivesTheVolumeItsExitAtTheNextStep) {
    box->gameObject().SetActive(false);
    EXPECT_THAT(triggerLog, IsEmpty()) << "nothing is called from inside the disable step";
    SimulateSingleStep();
    // The box's own components are off, so only the volume hears it.
    EXPECT_THAT(TakeTriggerLog(), ElementsAre("Volume.Exit(Box)"));
}

// Only the collider goes off here. The box's object and its probe stay active, so unlike after
// SetActive(false) the box hears its exit too.
TEST_F(TriggerInsideTest, DisablingTheOtherColliderGivesBothObjectsTheirExit) {
    box->SetEnabled(false);
    SimulateSingleStep();
    EXPECT_THAT(TakeTriggerLog(), ElementsAre("Volume.Exit(Box)", "Box.Exit(Volume)"));
}

TEST_F(TriggerInsideTest, DisablingTheVolumeGivesBothObjectsTheirExit) {
    volume->SetEnabled(false);
    SimulateSingleStep();
    EXPECT_THAT(TakeTriggerLog(), ElementsAre("Volume.Exit(Box)", "Box.Exit(Volume)"));
}

// The log is checked before any step runs, so the exit must come from within DestroyImmediate. The
// later step and the pair count show that the pair is gone and is not reported twice.
TEST_F(TriggerInsideTest, DestroyingTheOtherObjectGivesTheExitAtOnceWhileItStillExists) {
    scene().DestroyImmediate(box->gameObject());
    EXPECT_THAT(TakeTriggerLog(), ElementsAre("Volume.Exit(Box)"));
    SimulateSingleStep();
    EXPECT_THAT(TakeTriggerLog(), IsEmpty());
    EXPECT_EQ(physics.TriggerPairCount(), 0u);
}

// Destroy is deferred, but the one step that follows already has to deliver the exit.
TEST_F(TriggerInsideTest, DestroyingAtTheEndOfTheFrameGivesTheExitInThatFrame) {
    scene().Destroy(box->gameObject());
    SimulateSingleStep();
    EXPECT_THAT(TakeTriggerLog(), ElementsAre("Volume.Exit(Box)"));
}

// Both switches happen between two steps, so the box is active and inside at each of them. The
// second step would catch an exit or enter that arrives late.
TEST_F(TriggerInsideTest, SwitchingOffAndOnWithinAFrameCallsNothing) {
    box->gameObject().SetActive(false);
    box->gameObject().SetActive(true);
    Simulate(2);
    EXPECT_THAT(TakeTriggerLog(), IsEmpty());
}

TEST_F(TriggerInsideTest, SwitchedOnAgainAfterItsExitItEntersAgain) {
    box->gameObject().SetActive(false);
    SimulateSingleStep();
    // Drops the exit call, which the test above already checks.
    TakeTriggerLog();
    box->gameObject().SetActive(true);
    SimulateSingleStep();
    EXPECT_THAT(TakeTriggerLog(), ElementsAre("Volume.Enter(Box)", "Box.Enter(Volume)"));
}

// Nothing moves here: the crate overlaps the volume from the start and has no Rigidbody. The pair
// count shows that such an overlap is not even tracked, rather than tracked and kept silent.
TEST_F(PhysicsTest, AVolumeRestingOnStaticCollidersStaysQuiet) {
    CreateFloor();
    CreateTriggerVolume("Volume", {0.0f, 0.0f, 0.0f}, glm::vec3(2.0f));
    AddProbe(CreateBox("Crate", {0.5f, 0.5f, 0.0f}, glm::vec3(0.5f)).gameObject());
    Simulate(5);
    EXPECT_THAT(triggerLog, IsEmpty());
    EXPECT_EQ(physics.TriggerPairCount(), 0u);
}

// Leaving A and entering B are found in the same step. Both objects hear the exit before either
// hears the enter.
TEST_F(PhysicsTest, MovingFromOneVolumeIntoAnotherCallsTheExitsBeforeTheEnters) {
    CreateTriggerVolume("A", {0.0f, 1.0f, 0.0f}, glm::vec3(2.0f));
    CreateTriggerVolume("B", {4.0f, 1.0f, 0.0f}, glm::vec3(2.0f));
    BoxCollider& box = CreateBox("Box", {10.0f, 1.0f, 0.0f}, glm::vec3(0.5f));
    AddProbe(box.gameObject());
    SimulateSingleStep();
    box.transform().SetPosition({0.0f, 1.0f, 0.0f});
    SimulateSingleStep();
    TakeTriggerLog();

    box.transform().SetPosition({4.0f, 1.0f, 0.0f});
    SimulateSingleStep();
    EXPECT_THAT(TakeTriggerLog(), ElementsAre("A.Exit(Box)", "Box.Exit(A)", "B.Enter(Box)", "Box.Enter(B)"));
}

// The names and positions are chosen against the expected order: sorting by name or by x would put
// Alpha first. The box has no probe, so only the volumes log.
TEST_F(PhysicsTest, EnteringTwoVolumesAtOnceCallsThemInTheOrderTheyWereCreated) {
    CreateTriggerVolume("Zeta", {0.5f, 1.0f, 0.0f}, glm::vec3(2.0f));
    CreateTriggerVolume("Alpha", {-0.5f, 1.0f, 0.0f}, glm::vec3(2.0f));
    BoxCollider& box = CreateBox("Box", {10.0f, 1.0f, 0.0f}, glm::vec3(0.5f));
    SimulateSingleStep();
    box.transform().SetPosition({0.0f, 1.0f, 0.0f});
    SimulateSingleStep();
    EXPECT_THAT(TakeTriggerLog(), ElementsAre("Zeta.Enter(Box)", "Alpha.Enter(Box)"));
}

// Logs its per-frame step into the trigger log.
class UpdateProbe : public Component {
public:
    // Keeps a reference, so the log must outlive the component.
    explicit UpdateProbe(TriggerLog& log) : _log(log) {}
    void Update() override { _log.push_back("Update"); }

private:
    TriggerLog& _log;
};

// Updates and trigger calls go into the same log, so its order is the order of the calls. The
// first step logs an "Update" of its own, which is taken away before the box moves.
TEST_F(PhysicsTest, TriggerCallsComeAfterThePhysicsStepAndBeforeTheFrameUpdates) {
    CreateTriggerVolume("Volume", {0.0f, 1.0f, 0.0f}, glm::vec3(2.0f));
    BoxCollider& box = CreateBox("Box", {10.0f, 1.0f, 0.0f}, glm::vec3(0.5f));
    box.gameObject().AddComponent<UpdateProbe>(triggerLog);
    SimulateSingleStep();
    TakeTriggerLog();
    box.transform().SetPosition({0.0f, 1.0f, 0.0f});
    SimulateSingleStep();
    EXPECT_THAT(TakeTriggerLog(), ElementsAre("Volume.Enter(Box)", "Update"));
}

// The ball starts two units above the volume's centre and falls under its Rigidbody. The 90 steps
// must be enough for it to pass right through, as the exit is expected as well.
TEST_F(PhysicsTest, AFallingBodyEntersAndLeavesAVolumeOnItsWay) {
    CreateTriggerVolume("Volume", {0.0f, 2.0f, 0.0f}, {2.0f, 0.5f, 2.0f});
    GameObject& ball = CreateSphere("Ball", {0.0f, 4.0f, 0.0f}, 0.25f).gameObject();
    ball.AddComponent<Rigidbody>();
    Simulate(90);
    EXPECT_THAT(TakeTriggerLog(), ElementsAre("Volume.Enter(Ball)", "Volume.Exit(Ball)"));
}

TEST_F(PhysicsTest, IgnoredLayersNeverMeetInAVolume) {
    // The volume goes on layer 1 and the box on layer 2, both before the first step, so the pair
    // is ignored from the beginning.
    physics.IgnoreLayerCollision(1, 2);
    BoxCollider& volume = CreateTriggerVolume("Volume", {0.0f, 1.0f, 0.0f}, glm::vec3(2.0f));
    volume.gameObject().layer = 1;
    BoxCollider& box = CreateBox("Box", {10.0f, 1.0f, 0.0f}, glm::vec3(0.5f));
    box.gameObject().layer = 2;
    SimulateSingleStep();
    box.transform().SetPosition({0.0f, 1.0f, 0.0f});
    Simulate(2);
    EXPECT_THAT(triggerLog, IsEmpty());
}

TEST_F(PhysicsTest, NoTimeMeansNoTriggerCalls) {
    CreateTriggerVolume("Volume", {0.0f, 1.0f, 0.0f}, glm::vec3(2.0f));
    BoxCollider& box = CreateBox("Box", {10.0f, 1.0f, 0.0f}, glm::vec3(0.5f));
    SimulateSingleStep();
    // The box is moved while time stands still. The enter is put off, not lost: it comes with the
    // first step after the scale is back at 1.
    engine.time().timeScale = 0.0f;
    box.transform().SetPosition({0.0f, 1.0f, 0.0f});
    Simulate(3);
    EXPECT_THAT(TakeTriggerLog(), IsEmpty());
    engine.time().timeScale = 1.0f;
    SimulateSingleStep();
    EXPECT_THAT(TakeTriggerLog(), ElementsAre("Volume.Enter(Box)"));
}

}  // namespace
}  // namespace engine::test
