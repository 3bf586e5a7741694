/*
 * Drives animators through a small controller and compares the calls their state behaviours get
 * with an expected text log. The fixture registers a factory under the name the controller lists;
 * each instance it makes takes the next serial number and writes into the fixture's one log. A
 * test spawns animators, sets a parameter or calls Play, steps whole frames, then takes the log,
 * which empties it for the next comparison. The serials show which instance was called, so reuse
 * and creation order can be read from the same text.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Animation/StateMachineBehaviourRegistry.h"
#include "tests/support/LogCapture.h"
#include "tests/engine/Animation/AnimatorFixture.h"

namespace engine {
namespace {

using test::AnimatorTest;
using Log = std::vector<std::string>;

// Writes "<serial>.<Call> <state>" for each call, and checks it is called with its own animator.
class CallRecorder : public StateMachineBehaviour {
public:
    CallRecorder(Log& log, int serial) : serial(serial), _log(log) {}

    int serial;                   // order of creation across the test, from 1
    Animator* animator = nullptr;  // the animator of the first call
    int calls = 0;

    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int layer) override { Record(a, s, layer, "Enter"); }
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int layer) override { Record(a, s, layer, "Update"); }
    void OnStateExit(Animator& a, const AnimatorStateInfo& s, int layer) override { Record(a, s, layer, "Exit"); }

private:
    void Record(Animator& a, const AnimatorStateInfo& state, int layer, const char* call) {
        // The first call binds the recorder to an animator; a later call from another one fails
        // the test, so an instance shared between animators shows up here.
        if (!animator) animator = &a;
        EXPECT_EQ(animator, &a) << "an instance belongs to one animator";
        EXPECT_EQ(layer, 0);
        ++calls;
        // Asks for each state of the test controller in turn; any other state is logged as "?" and
        // fails the comparison.
        const char* name = state.IsName("Walk") ? "Walk" : state.IsName("Wait") ? "Wait" : state.IsName("Rest") ? "Rest" : "?";
        _log.push_back(std::to_string(serial) + "." + call + " " + name);
    }

    Log& _log;
};

// Walk (listing the recorder twice) leads to Wait when "Stop" is set; Wait returns at its end
// (0.25 s); Rest also lists the recorder and is reached only by Play.
constexpr const char* kWalkerJson = R"({
    "name": "Walker",
    "parameters": [{"name": "Stop", "type": "bool"}],
    "layers": [{"name": "Base", "states": [
        {"name": "Walk", "loop": true, "behaviours": ["TestCallRecorder", "TestCallRecorder"]},
        {"name": "Wait", "length": 0.25, "behaviours": ["TestCallRecorder"]},
        {"name": "Rest", "behaviours": ["TestCallRecorder", "TestMissingBehaviour"]}],
      "transitions": [
        {"from": "Walk", "to": "Wait", "conditions": [{"parameter": "Stop"}]},
        {"from": "Wait", "to": "Walk", "exitTime": 1}]}]})";

class StateMachineBehaviours : public AnimatorTest {
protected:
    Log calls;
    int made = 0;
    // Parsed while the fixture is constructed, before SetUp registers the factory, so loading has
    // to accept behaviour names that are not registered yet.
    std::shared_ptr<const AnimatorController> walker = AnimatorControllerLoader::ParseText(kWalkerJson);

    void SetUp() override {
        // The factory captures the fixture, so TearDown has to unregister it, or the registry
        // would keep a dangling pointer. The increment comes first, so serials start at 1.
        StateMachineBehaviourRegistry::Register("TestCallRecorder", [this] {
            return std::unique_ptr<StateMachineBehaviour>(std::make_unique<CallRecorder>(calls, ++made));
        });
    }
    void TearDown() override { StateMachineBehaviourRegistry::Unregister("TestCallRecorder"); }

    Log TakeCalls() { return std::exchange(calls, {}); }
};

TEST_F(StateMachineBehaviours, AreCalledOnEnterEveryLaterFrameAndOnExitInThatOrder) {
    Animator& animator = Spawn(walker);

    // The first frame enters Walk without an update; the two later frames update both instances in
    // listing order, which makes 2 + 2 * 2 = 6 entries.
    Step(3);
    EXPECT_EQ(TakeCalls(), (Log{"1.Enter Walk", "2.Enter Walk", "1.Update Walk", "2.Update Walk", "1.Update Walk",
                                "2.Update Walk"}));

    animator.SetBool("Stop", true);
    Step();
    EXPECT_EQ(TakeCalls(), (Log{"1.Exit Walk", "2.Exit Walk", "3.Enter Wait"})) << "no update on either side";

    // Cleared so that Walk's condition no longer holds when the wait leads back to it.
    animator.SetBool("Stop", false);
    Step(4);  // the 0.25 s wait ends on its fourth frame
    EXPECT_EQ(TakeCalls(), (Log{"3.Update Wait", "3.Update Wait", "3.Update Wait", "3.Exit Wait", "1.Enter Walk",
                                "2.Enter Walk"}))
        << "entering Walk again reuses its instances";
}

TEST_F(StateMachineBehaviours, AreMadeLazilyOnePerListingOnAStateAndPerAnimator) {
    Animator& first = Spawn(walker);
    Animator& second = Spawn(walker);
    EXPECT_TRUE(first.Behaviours().empty()) << "nothing before a state is entered";

    // Both animators enter Walk here and make two instances each; the next frame moves only the
    // first on to Wait, which adds its third.
    Step();
    first.SetBool("Stop", true);
    Step();

    const std::vector<CallRecorder*> mine = first.GetBehaviours<CallRecorder>();
    const std::vector<CallRecorder*> theirs = second.GetBehaviours<CallRecorder>();
    ASSERT_EQ(mine.size(), 3u) << "two listings on Walk, one on Wait";
    ASSERT_EQ(theirs.size(), 2u) << "the second animator has not entered Wait";
    for (CallRecorder* behaviour : mine) EXPECT_EQ(behaviour->animator, &first);
    for (CallRecorder* behaviour : theirs) EXPECT_EQ(behaviour->animator, &second);
    EXPECT_NE(mine[0], theirs[0]);
    EXPECT_EQ(second.GetBehaviour<CallRecorder>(), theirs[0]);
    EXPECT_EQ(theirs[0]->calls, 2) << "enter, then one update";
}

TEST_F(StateMachineBehaviours, PlayDeliversTheExitAndEntryAtTheNextFrame) {
    Animator& animator = Spawn(walker);
    Step(2);
    TakeCalls();
    // Starts after Walk has run, so the single record counted below comes from the jump to Rest.
    LogCapture capture;

    animator.Play("Rest");
    EXPECT_TRUE(TakeCalls().empty());
    Step(2);

    // Serial 3 belongs to Rest, as Wait was not entered and made no instance. The unregistered
    // name listed beside the recorder does not keep it from running.
    EXPECT_EQ(TakeCalls(), (Log{"1.Exit Walk", "2.Exit Walk", "3.Enter Rest", "3.Update Rest"}));
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error, "animator on 'Figure' (controller 'Walker'): no state behaviour is registered as "
                         "'TestMissingBehaviour'"));
    EXPECT_EQ(capture.Records().size(), 1u) << "reported once, when the instances are made";
}

TEST_F(StateMachineBehaviours, ADisabledAnimatorCallsNothing) {
    Animator& animator = Spawn(walker);
    Step();
    TakeCalls();

    animator.SetEnabled(false);
    // Walk's exit condition holds during all five frames, so the empty log covers the transition
    // as well as the updates.
    animator.SetBool("Stop", true);
    Step(5);

    EXPECT_TRUE(TakeCalls().empty());
}

}  // namespace
}  // namespace engine
