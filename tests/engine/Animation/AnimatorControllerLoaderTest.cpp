/*
 * Checks how a JSON document becomes an animator controller. A good document is read once and
 * inspected in depth: names turn into indexes, times are normalised and left-out fields get
 * defaults. A table of broken documents then checks that ParseText throws AnimatorControllerError
 * with a message that leads to the fault. The last tests go through Load, which reads a file and
 * can take the controller's name from it.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Animation/AnimatorControllerLoader.h"
#include "engine/Animation/AnimatorHash.h"
#include "tests/engine/Animation/SampleAnimator.h"

namespace engine {
namespace {

// Returns a reference into the layer, so the controller that owns it must stay alive. An unknown
// name throws, which fails the test with the name in the message.
const AnimatorState& StateNamed(const AnimatorLayer& layer, const std::string& name) {
    for (const AnimatorState& state : layer.states)
        if (state.name == name) return state;
    throw std::logic_error("no state " + name);
}

TEST(AnimatorControllerLoader, ReadsTheSampleWithNamesResolvedAndDefaultsFilledIn) {
    const auto controller = AnimatorControllerLoader::ParseText(AnimatorSamples::fighterJson);

    EXPECT_EQ(controller->name(), "Fighter");
    // An assertion and not an expectation, because the lines below index into the list and must
    // not run if it is too short.
    ASSERT_EQ(controller->parameters().size(), 6u);
    const AnimatorParameter& motion = controller->parameters()[1];
    EXPECT_EQ(motion.type, AnimatorParameterType::Float);
    EXPECT_EQ(motion.defaultFloat, 1.0f);
    EXPECT_EQ(motion.nameHash, AnimatorHash("MotionSpeed"));
    EXPECT_TRUE(controller->parameters()[2].defaultBool);
    EXPECT_EQ(controller->parameters()[3].type, AnimatorParameterType::Trigger);
    // Parameters keep the order of the document and are found by the hash of their name. -1 stands
    // for an unknown one.
    EXPECT_EQ(controller->ParameterIndex(AnimatorHash("Combo")), 5);
    EXPECT_EQ(controller->ParameterIndex(AnimatorHash("Missing")), -1);

    ASSERT_EQ(controller->LayerCount(), 2);
    const AnimatorLayer& base = controller->layers()[0];
    const AnimatorLayer& kick = controller->layers()[1];
    EXPECT_EQ(base.defaultWeight, 1.0f);
    EXPECT_EQ(kick.defaultWeight, 0.0f) << "layers above the first start switched off";
    EXPECT_EQ(base.states[base.defaultState].name, "Idle");
    EXPECT_EQ(kick.defaultState, 0) << "the first state is the default";
    EXPECT_EQ(controller->LayerIndex("Kick"), 1);
    EXPECT_EQ(controller->StateIndex(0, AnimatorHash("Attack")), 2);
    // States are looked up within one layer: Attack is state 2 of the base layer and unknown in
    // the kick layer.
    EXPECT_EQ(controller->StateIndex(1, AnimatorHash("Attack")), -1);

    const AnimatorState& run = StateNamed(base, "Run");
    EXPECT_TRUE(run.loop);
    EXPECT_EQ(run.length, 0.5f);
    // The name given in the document has become an index into the parameters, here 1 for
    // MotionSpeed. A state without a speed parameter holds -1, as Attack does below.
    EXPECT_EQ(run.speedParameter, 1);
    ASSERT_EQ(run.events.size(), 2u);
    EXPECT_EQ(run.events[0].time, 0.0f) << "events are sorted by time";
    EXPECT_EQ(run.events[1].intParameter, 1);

    const AnimatorState& attack = StateNamed(base, "Attack");
    EXPECT_FALSE(attack.loop);
    EXPECT_EQ(attack.speedParameter, -1);
    EXPECT_EQ(attack.events[0].time, 0.5f) << "seconds are turned into normalised time";
    EXPECT_EQ(attack.events[0].functionName, "Hit");
    EXPECT_EQ(attack.events[0].stringParameter, "fist");
    EXPECT_EQ(attack.events[0].floatParameter, 2.5f);
    EXPECT_EQ(attack.events[0].intParameter, 3);
    // A time of 0.5 is half of the clip whatever its length in seconds.
    EXPECT_EQ(StateNamed(kick, "Kick").events[0].time, 0.5f);

    ASSERT_EQ(controller->AnyStateTransitions(0).size(), 2u);
    // TransitionsFrom takes a layer and a state and gives indexes into the layer's transitions,
    // not the transitions themselves. Those that start from any state are kept in a list of their
    // own, checked on the line before.
    const AnimatorTransition& toRun = base.transitions[controller->TransitionsFrom(0, 1)[0]];
    EXPECT_EQ(toRun.to, 0);
    EXPECT_FALSE(toRun.hasExitTime);
    EXPECT_EQ(toRun.duration, 0.25f);
    EXPECT_EQ(toRun.conditions[0].mode, AnimatorConditionMode::Greater);
    EXPECT_EQ(toRun.conditions[0].threshold, 0.1f);
    const AnimatorTransition& back = base.transitions[controller->TransitionsFrom(0, 2)[0]];
    EXPECT_TRUE(back.hasExitTime) << "an exit time given means the transition waits for it";
    EXPECT_TRUE(back.conditions.empty());
    // This condition goes without a mode in the document. Number parameters get no such default,
    // as the case NumberConditionWithoutMode shows.
    EXPECT_EQ(base.transitions[2].conditions[0].mode, AnimatorConditionMode::If) << "a trigger tests 'set' by default";
}

// A broken document and a piece of the message it must give.
struct BrokenCase {
    const char* name;
    const char* json;
    // Only a piece of the message, so the wording around it can change without breaking the case.
    const char* message;
};

class AnimatorControllerLoaderErrors : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(AnimatorControllerLoaderErrors, NameTheFieldAndTheCause) {
    try {
        // The second argument names the source and becomes the root of the path in messages, as in
        // "test.layers[0].states".
        AnimatorControllerLoader::ParseText(GetParam().json, "test");
        // Reached only if no error was thrown. An exception of another type is not caught here and
        // fails the test too.
        FAIL() << "expected an error";
    } catch (const AnimatorControllerError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

// Wraps a list of states in the smallest document with one layer. It works by joining neighbouring
// string literals, so the argument must itself be a literal. Commas inside that literal do not
// split the macro's arguments.
#define STATES(x) R"({"layers": [{"name": "Base", "states": [)" x R"(]}]})"

// Each document should have one fault that is reported first. Two cases, UnknownParameterType and
// TriggerWithDefault, also have an empty layer list but expect a message about the parameter, so
// parameters must be checked before layers. Unknown fields are errors, so a slip such as "loops"
// for "loop" is not silently ignored. Event times must stay within 0 to 1, which is why 1.5 is
// refused, and an event gives its time either as "time" or as "seconds", not both.
INSTANTIATE_TEST_SUITE_P(
    Documents, AnimatorControllerLoaderErrors,
    ::testing::Values(
        BrokenCase{"NotJson", "{", "not valid JSON"},
        BrokenCase{"NoLayers", R"({"parameters": []})", "at least one layer"},
        BrokenCase{"LayerWithoutStates", R"({"layers": [{"name": "Base", "states": []}]})",
                   "test.layers[0].states: needs at least one state"},
        BrokenCase{"MisspeltField", STATES(R"({"name": "A", "loops": true})"),
                   "test.layers[0].states[0].loops: is not a known field"},
        BrokenCase{"WrongType", STATES(R"({"name": "A", "loop": "yes"})"), "states[0].loop: has the wrong type"},
        BrokenCase{"ZeroLength", STATES(R"({"name": "A", "length": 0})"), "states[0].length: must be greater than 0"},
        BrokenCase{"DuplicateState", STATES(R"({"name": "A"}, {"name": "A"})"), "state 'A' is defined twice"},
        BrokenCase{"ReservedStateName", STATES(R"({"name": "AnyState"})"), "\"AnyState\" is reserved"},
        BrokenCase{"EventOutsideClip", STATES(R"({"name": "A", "events": [{"time": 1.5, "function": "F"}]})"),
                   "lies outside the clip"},
        BrokenCase{"EventWithTwoTimes",
                   STATES(R"({"name": "A", "events": [{"time": 0.5, "seconds": 0.5, "function": "F"}]})"),
                   "events[0]: needs exactly one of"},
        BrokenCase{"EventWithoutFunction", STATES(R"({"name": "A", "events": [{"time": 0.5}]})"),
                   "events[0].function: is required"},
        BrokenCase{"UnknownParameterType", R"({"parameters": [{"name": "P", "type": "vector"}], "layers": []})",
                   "parameters[0].type: unknown value \"vector\""},
        BrokenCase{"DuplicateParameter",
                   R"({"parameters": [{"name": "P"}, {"name": "P", "type": "bool"}],
                       "layers": [{"name": "L", "states": [{"name": "A"}]}]})",
                   "parameter 'P' is defined twice"},
        BrokenCase{"UnknownSpeedParameter", STATES(R"({"name": "A", "speedParameter": "Nope"})"),
                   "states[0].speedParameter: no parameter named \"Nope\""},
        BrokenCase{"UnknownDefaultState",
                   R"({"layers": [{"name": "L", "defaultState": "B", "states": [{"name": "A"}]}]})",
                   "layers[0].defaultState: no state named \"B\""},
        BrokenCase{"UnknownTransitionTarget",
                   R"({"layers": [{"name": "L", "states": [{"name": "A"}],
                       "transitions": [{"from": "A", "to": "B", "exitTime": 1}]}]})",
                   "transitions[0].to: no state named \"B\""},
        BrokenCase{"TransitionThatWouldFireEveryFrame",
                   R"({"layers": [{"name": "L", "states": [{"name": "A"}, {"name": "B"}],
                       "transitions": [{"from": "A", "to": "B"}]}]})",
                   "needs conditions or an exit time"},
        BrokenCase{"AnyStateWithExitTime",
                   R"({"layers": [{"name": "L", "states": [{"name": "A"}],
                       "transitions": [{"from": "AnyState", "to": "A", "exitTime": 0.5}]}]})",
                   "an AnyState transition cannot have an exit time"},
        BrokenCase{"ModeThatDoesNotFitTheParameter",
                   R"({"parameters": [{"name": "Speed"}],
                       "layers": [{"name": "L", "states": [{"name": "A"}, {"name": "B"}],
                       "transitions": [{"from": "A", "to": "B",
                                        "conditions": [{"parameter": "Speed", "mode": "Equals"}]}]}]})",
                   "condition mode does not fit parameter 'Speed'"},
        BrokenCase{"NumberConditionWithoutMode",
                   R"({"parameters": [{"name": "Speed"}],
                       "layers": [{"name": "L", "states": [{"name": "A"}, {"name": "B"}],
                       "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Speed"}]}]}]})",
                   "conditions[0].mode: is required"},
        BrokenCase{"TriggerWithDefault",
                   R"({"parameters": [{"name": "T", "type": "trigger", "default": true}], "layers": []})",
                   "a trigger always starts unset"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

#undef STATES

TEST(AnimatorControllerLoader, LoadsAFileAndNamesTheControllerAfterItWhenTheDocumentDoesNot) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "AnimatorLoaderTest_Walker.json";
    {
        // The stream lives in a block of its own, so it is closed and its text written out before
        // Load opens the file.
        std::ofstream out(path);
        out << R"({"layers": [{"name": "Base", "states": [{"name": "Walk", "loop": true}]}]})";
    }
    const auto controller = AnimatorControllerLoader::Load(path);
    // Removed before the checks, so a failed expectation leaves no file behind. The controller no
    // longer needs it by then.
    std::filesystem::remove(path);

    // The document gives no name, so the file name without its extension is used.
    EXPECT_EQ(controller->name(), "AnimatorLoaderTest_Walker");
    // A state that gives no length gets 1 s.
    EXPECT_EQ(controller->layers()[0].states[0].length, 1.0f);
}

TEST(AnimatorControllerLoader, AMissingFileIsAnError) {
    // A file that cannot be read raises the same error type as a faulty document, so a caller
    // needs one handler for both.
    EXPECT_THROW(AnimatorControllerLoader::Load("/nonexistent/dir/None.json"), AnimatorControllerError);
}

}  // namespace
}  // namespace engine
