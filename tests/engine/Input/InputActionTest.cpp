/*
 * Drives a table of input actions through simulated device writes and checks the values, phases
 * and callbacks that result. The fixture loads the sample JSON into an asset and enables it. Each
 * frame then runs in a fixed order: start the device frame, write device state, update the asset.
 * Callbacks append to one shared list, so a test can compare the exact sequence of phases over
 * several frames. The last two tests build bare action maps instead, to check the update of
 * enabled maps and the order of processors without the sample table.
 */
#include "engine/Input/Actions/InputAction.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/Input/Actions/InputActionAsset.h"
#include "engine/Input/Devices/InputDevices.h"
#include "tests/engine/Input/SampleInputActions.h"

namespace engine {
namespace {

// One raised phase, as a callback saw it.
struct Raised {
    std::string action;
    InputActionPhase phase;
    // Scalar actions such as buttons arrive here too, with their number in x.
    glm::vec2 value;
};

// The full table over a headless device set, stepped one frame at a time.
class InputActionTest : public testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own freshly loaded table, so masks, device restrictions and
        // subscriptions set by one test do not reach the next.
        asset = InputActionAsset::FromJson(InputSamples::FullTableJson());
        asset->Enable();
    }

    // The result is dereferenced without a null check, so path has to name an action of the table.
    // The reference is only good while asset is alive.
    InputAction& Action(const char* path) { return *asset->FindAction(path, true); }

    // One frame: the backend's writes, then the action update.
    void Frame(const std::function<void()>& write = [] {}) {
        // BeginFrame clears pointer deltas and press edges, so it has to run before the writes.
        // Called after them, it would wipe what Update is about to read.
        devices.BeginFrame();
        write();
        asset->Update(devices);
    }

    // Records every phase the action raises into raised.
    void Record(InputAction& action) {
        // The closure keeps its own copy of the name, and it writes through this. Recording two
        // actions puts their phases into the same list, in the order they are raised.
        const auto add = [this, name = action.Name()](const InputActionContext& context) {
            raised.push_back({name, context.phase, context.value});
        };
        action.OnStarted.Subscribe(add);
        action.OnPerformed.Subscribe(add);
        action.OnCanceled.Subscribe(add);
    }

    // Drops the action names, so the result is only clear in tests that record a single action.
    std::vector<InputActionPhase> Phases() const {
        std::vector<InputActionPhase> phases;
        for (const Raised& r : raised) phases.push_back(r.phase);
        return phases;
    }

    glm::vec2 Move() { return Action("Move").ReadValue<glm::vec2>(); }
    glm::vec2 Look() { return Action("Look").ReadValue<glm::vec2>(); }

    // Declared before asset, so it is destroyed after it: members go in reverse order of
    // declaration.
    InputDevices devices;
    std::unique_ptr<InputActionAsset> asset;
    std::vector<Raised> raised;
};

using P = InputActionPhase;

// Opposite keys cancel and two keys on the same side do not add up, so each axis stays within -1
// to 1. The two axes are then combined without normalising.
TEST_F(InputActionTest, DiagonalKeysGiveAnUnnormalisedMove) {
    struct Case {
        std::vector<Key> keys;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {{Key::W, Key::D}, {1, 1}},
        {{Key::S, Key::A}, {-1, -1}},
        {{Key::W, Key::S}, {0, 0}},
        {{Key::W, Key::UpArrow}, {0, 1}},  // two keys of one part still give 1
        {{Key::LeftArrow, Key::D}, {0, 0}},
        {{Key::DownArrow}, {0, -1}},
    };
    // Each case releases its keys in a second frame, so the next case starts from zero and the
    // release itself is checked too.
    for (const Case& c : cases) {
        Frame([&] {
            for (Key key : c.keys) devices.keyboard.SetKey(key, true);
        });
        EXPECT_EQ(Move(), c.expected) << Keyboard::KeyName(c.keys[0]);
        Frame([&] {
            for (Key key : c.keys) devices.keyboard.SetKey(key, false);
        });
        EXPECT_EQ(Move(), glm::vec2(0));
    }
    Frame([&] {
        devices.keyboard.SetKey(Key::W, true);
        devices.keyboard.SetKey(Key::D, true);
    });
    // A diagonal has length sqrt(1 + 1), about 1.414. A normalised composite would give 1 here.
    EXPECT_NEAR(glm::length(Move()), std::sqrt(2.0f), 1e-6f);
}

// A delta of 10 becomes 0.5, a scale of 0.05, and y changes sign, so moving the pointer up gives a
// negative look value.
TEST_F(InputActionTest, PointerMovingRightAndUpLooksRightAndDownScaled) {
    Frame([&] { devices.mouse.AddDelta({10, 10}); });
    EXPECT_NEAR(Look().x, 0.5f, 1e-6f);
    EXPECT_NEAR(Look().y, -0.5f, 1e-6f);
    Frame();  // the pointer rests: no delta
    EXPECT_EQ(Look(), glm::vec2(0));
}

TEST_F(InputActionTest, RightStickFullyLeftLooksLeftAtAbout300) {
    Gamepad& pad = devices.AddGamepad();
    Frame([&] { pad.SetRightStick({-1, 0}); });
    EXPECT_NEAR(Look().x, -300.0f, 1.0f);
    // Exact comparison still holds if the inversion turns 0 into -0, because the two compare
    // equal.
    EXPECT_EQ(Look().y, 0.0f);
    Frame([&] { pad.SetRightStick({0, 1}); });  // stick up looks down: y is inverted
    EXPECT_NEAR(Look().y, -300.0f, 1.0f);
}

TEST_F(InputActionTest, LeftStickInsideTheDeadZoneDoesNotMove) {
    Gamepad& pad = devices.AddGamepad();
    Record(Action("Move"));
    // The length of (0.1, 0.05) is about 0.112, just under the 0.125 threshold, so the action
    // neither moves nor raises a phase.
    Frame([&] { pad.SetLeftStick({0.1f, 0.05f}); });
    EXPECT_EQ(Move(), glm::vec2(0));
    EXPECT_TRUE(raised.empty());
    Frame([&] { pad.SetLeftStick({0, 0.5f}); });
    // Beyond the threshold the value is rescaled rather than passed through: 0.5 gives 0.375 / 0.8
    // = 0.469. This avoids a jump at the edge of the dead zone.
    EXPECT_NEAR(Move().y, (0.5f - 0.125f) / 0.8f, 1e-5f);
}

TEST_F(InputActionTest, AButtonStartsAndPerformsOnPressAndCancelsOnRelease) {
    InputAction& jump = Action("Jump");
    Record(jump);
    Frame([&] { devices.keyboard.SetKey(Key::Space, true); });
    // Both phases come from the same update, Started first, so raised[1] below is the Performed
    // entry.
    EXPECT_EQ(Phases(), (std::vector<P>{P::Started, P::Performed}));
    EXPECT_EQ(raised[1].value.x, 1.0f);
    EXPECT_TRUE(jump.WasPressedThisFrame());
    EXPECT_TRUE(jump.IsPressed());
    EXPECT_EQ(jump.Phase(), P::Performed);

    Frame();  // held
    EXPECT_EQ(raised.size(), 2u);
    EXPECT_FALSE(jump.WasPressedThisFrame());
    EXPECT_TRUE(jump.IsPressed());

    Frame([&] { devices.keyboard.SetKey(Key::Space, false); });
    EXPECT_EQ(Phases(), (std::vector<P>{P::Started, P::Performed, P::Canceled}));
    EXPECT_TRUE(jump.WasReleasedThisFrame());
    // Canceled is what callbacks see. By the time the update is over the action is already back in
    // Waiting.
    EXPECT_EQ(jump.Phase(), P::Waiting);
    EXPECT_EQ(jump.ReadValue<float>(), 0.0f);
}

// Five frames give five entries, but not one each: W down raises Started and Performed, D down
// raises Performed, the idle frame raises nothing, W up raises Performed for the remaining D, and
// D up raises Canceled.
TEST_F(InputActionTest, AValueActionPerformsOnEveryChangeAndCancelsAtZero) {
    Record(Action("Move"));
    Frame([&] { devices.keyboard.SetKey(Key::W, true); });
    Frame([&] { devices.keyboard.SetKey(Key::D, true); });
    Frame();  // unchanged: nothing
    Frame([&] { devices.keyboard.SetKey(Key::W, false); });
    Frame([&] { devices.keyboard.SetKey(Key::D, false); });
    // ASSERT stops the test on a mismatch, since the lines below index up to raised[4].
    ASSERT_EQ(Phases(), (std::vector<P>{P::Started, P::Performed, P::Performed, P::Performed, P::Canceled}));
    EXPECT_EQ(raised[1].value, glm::vec2(0, 1));
    EXPECT_EQ(raised[2].value, glm::vec2(1, 1));
    EXPECT_EQ(raised[3].value, glm::vec2(1, 0));
    EXPECT_EQ(raised[4].value, glm::vec2(0, 0));
    EXPECT_EQ(Action("Move").Phase(), P::Waiting);
}

TEST_F(InputActionTest, TheMostActuatedBindingDrivesAValueAction) {
    Gamepad& pad = devices.AddGamepad();
    Frame([&] {
        pad.SetLeftStick({0.6f, 0});
        devices.keyboard.SetKey(Key::W, true);
    });
    // The stick's 0.6 comes out as about 0.594 after the dead zone, and the key gives 1, so the
    // key wins. The value comes from that one binding alone; a blend would have kept the stick's
    // x.
    EXPECT_EQ(Move(), glm::vec2(0, 1));
    EXPECT_EQ(Action("Move").ActiveDevice(), &devices.keyboard);
    // The stick is not written in this frame. Its held position takes over once the stronger key
    // is gone, giving 0.475 / 0.8 = 0.594.
    Frame([&] { devices.keyboard.SetKey(Key::W, false); });
    EXPECT_NEAR(Move().x, (0.6f - 0.125f) / 0.8f, 1e-5f);
    EXPECT_EQ(Action("Move").ActiveDevice(), &pad);
}

// The second press and the first release raise nothing, because at least one control is held
// throughout. Callbacks see a single press that ends with the last release.
TEST_F(InputActionTest, AButtonHeldOnTwoDevicesStaysPressedUntilBothRelease) {
    Gamepad& pad = devices.AddGamepad();
    Record(Action("Jump"));
    Frame([&] { devices.keyboard.SetKey(Key::Space, true); });
    Frame([&] { pad.SetButton(GamepadButton::South, true); });
    Frame([&] { devices.keyboard.SetKey(Key::Space, false); });
    EXPECT_EQ(Phases(), (std::vector<P>{P::Started, P::Performed}));
    Frame([&] { pad.SetButton(GamepadButton::South, false); });
    EXPECT_EQ(Phases(), (std::vector<P>{P::Started, P::Performed, P::Canceled}));
}

TEST_F(InputActionTest, DisabledActionsReadZeroAndFireNothing) {
    InputAction& jump = Action("Jump");
    InputAction& move = Action("Move");
    Record(jump);
    Record(move);
    asset->FindActionMap("Player")->Disable();
    Frame([&] {
        devices.keyboard.SetKey(Key::Space, true);
        devices.keyboard.SetKey(Key::W, true);
    });
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(move.ReadValue<glm::vec2>(), glm::vec2(0));
    EXPECT_FALSE(jump.IsPressed());
    EXPECT_FALSE(jump.WasPressedThisFrame());
    EXPECT_EQ(jump.Phase(), P::Disabled);
}

// A is still down and D is added after the disable, so an enabled action would have performed
// again. The list ends with a single Canceled instead, and that entry carries zero, not the last
// value.
TEST_F(InputActionTest, DisablingAnActionInProgressCancelsItOnce) {
    InputAction& move = Action("Move");
    Record(move);
    Frame([&] { devices.keyboard.SetKey(Key::A, true); });
    move.Disable();
    Frame([&] { devices.keyboard.SetKey(Key::D, true); });
    ASSERT_EQ(Phases(), (std::vector<P>{P::Started, P::Performed, P::Canceled}));
    EXPECT_EQ(raised[2].value, glm::vec2(0));
    EXPECT_EQ(move.ReadValue<glm::vec2>(), glm::vec2(0));
}

TEST_F(InputActionTest, AValueActionSeesControlsAlreadyActuatedWhenEnabled) {
    asset->Disable();
    Frame([&] {
        devices.keyboard.SetKey(Key::W, true);
        devices.keyboard.SetKey(Key::Space, true);
    });
    Record(Action("Move"));
    Record(Action("Jump"));
    asset->Enable();
    // No writes are needed: BeginFrame clears the edges but leaves W and Space held down.
    Frame();
    // The two entries are Started and Performed for Move.
    ASSERT_EQ(raised.size(), 2u);  // Move only: Jump does not check its initial state
    EXPECT_EQ(raised[0].action, "Move");
    EXPECT_EQ(Move(), glm::vec2(0, 1));
    EXPECT_FALSE(Action("Jump").IsPressed());

    // Space has to go up first. Jump ignored the key that was already held, so it takes a fresh
    // press to trigger it.
    Frame([&] { devices.keyboard.SetKey(Key::Space, false); });
    Frame([&] { devices.keyboard.SetKey(Key::Space, true); });
    EXPECT_TRUE(Action("Jump").WasPressedThisFrame());
}

TEST_F(InputActionTest, ABindingMaskExcludesOtherGroupsBindings) {
    Gamepad& pad = devices.AddGamepad();
    // Relies on the gamepad scheme being the second one in the sample table.
    asset->SetBindingMask(asset->ControlSchemes()[1].bindingGroup);  // "Gamepad"
    Frame([&] {
        devices.keyboard.SetKey(Key::W, true);
        devices.keyboard.SetKey(Key::Space, true);
        devices.mouse.SetButton(MouseButton::Left, true);  // Fire's mouse binding has no group
    });
    EXPECT_EQ(Move(), glm::vec2(0));
    EXPECT_FALSE(Action("Jump").IsPressed());
    // A mask also shuts out bindings that belong to no group, not just those of another group.
    EXPECT_FALSE(Action("Fire").IsPressed());

    Frame([&] {
        pad.SetLeftStick({0, 1});
        pad.SetButton(GamepadButton::South, true);
    });
    // A full push works out as 0.875 / 0.8 = 1.09, so the exact 1 shows that the result is capped.
    EXPECT_EQ(Move(), glm::vec2(0, 1));
    EXPECT_TRUE(Action("Jump").IsPressed());

    asset->SetBindingMask("KeyboardMouse");
    Frame();
    EXPECT_EQ(Move(), glm::vec2(0, 1));  // from the keys now; the stick is masked out
    // W and the stick both give (0, 1), so the value alone cannot tell which one drives Move. The
    // device can.
    EXPECT_EQ(Action("Move").ActiveDevice(), &devices.keyboard);
    Frame([&] { devices.keyboard.SetKey(Key::W, false); });
    EXPECT_EQ(Move(), glm::vec2(0));

    // Without a mask the bindings of both groups count again. The stick has been up since the
    // earlier frame, so Move follows it with no new write.
    asset->SetBindingMask(std::nullopt);
    Frame();
    EXPECT_EQ(Move(), glm::vec2(0, 1));
}

TEST_F(InputActionTest, GroupListsWithAnEmptyEntryMatchTheirNamedGroup) {
    Gamepad& pad = devices.AddGamepad();
    InputAction& navigate = Action("Navigate");
    // The mask is set on one map here rather than on the whole asset.
    asset->FindActionMap("UI")->SetBindingMask("Gamepad");
    Frame([&] { pad.SetButton(GamepadButton::DpadLeft, true); });
    EXPECT_EQ(navigate.ReadValue<glm::vec2>(), glm::vec2(-1, 0));
    Frame([&] {
        pad.SetButton(GamepadButton::DpadLeft, false);
        devices.keyboard.SetKey(Key::W, true);  // "Keyboard&Mouse": masked out
    });
    EXPECT_EQ(navigate.ReadValue<glm::vec2>(), glm::vec2(0));
}

// Both pads have the same button, so only the device list can tell them apart. The reference to
// the first pad must stay usable after the second is added.
TEST_F(InputActionTest, DeviceRestrictionIgnoresOtherDevices) {
    Gamepad& first = devices.AddGamepad();
    Gamepad& second = devices.AddGamepad(GamepadKind::PlayStation);
    asset->SetDevices(std::vector<const InputDevice*>{&second});
    Frame([&] { first.SetButton(GamepadButton::South, true); });
    EXPECT_FALSE(Action("Jump").IsPressed());
    Frame([&] { second.SetButton(GamepadButton::South, true); });
    EXPECT_TRUE(Action("Jump").IsPressed());
    EXPECT_EQ(Action("Jump").ActiveDevice(), &second);
}

TEST_F(InputActionTest, AGamepadConnectedLaterIsPickedUp) {
    // Runs one update before the pad exists, so the pad has to be found by a later update and not
    // just by the first.
    Frame();
    Gamepad& pad = devices.AddGamepad(GamepadKind::Xbox);
    Frame([&] { pad.SetButton(GamepadButton::South, true); });
    EXPECT_TRUE(Action("Jump").WasPressedThisFrame());
    // South is still down when the pad goes. The action has to let go because its control has
    // disappeared, not because the button was released.
    devices.RemoveGamepad(pad);
    Frame();
    EXPECT_FALSE(Action("Jump").IsPressed());
}

// The release is reported as another Performed with value 0. There is no Started or Canceled, and
// the phase stays Performed afterwards even though nothing is pressed.
TEST_F(InputActionTest, PassThroughPerformsOnEveryChangeAndNeverCancels) {
    InputAction& click = Action("Click");
    Record(click);
    Frame([&] { devices.mouse.SetButton(MouseButton::Left, true); });
    Frame();
    Frame([&] { devices.mouse.SetButton(MouseButton::Left, false); });
    ASSERT_EQ(Phases(), (std::vector<P>{P::Performed, P::Performed}));
    EXPECT_EQ(raised[0].value.x, 1.0f);
    EXPECT_EQ(raised[1].value.x, 0.0f);
    EXPECT_TRUE(click.WasReleasedThisFrame());
    EXPECT_EQ(click.Phase(), P::Performed);
}

TEST_F(InputActionTest, PassThroughReportsEachChangedControl) {
    InputAction& point = Action("Point");
    Record(point);
    Frame([&] {
        devices.mouse.SetPosition({40, 30});
        devices.touchscreen.TouchDown(1, {200, 100}, 0.0);
    });
    // Two controls changed in one update, so there are two entries, mouse before touch. A value
    // action would have picked one of them. ReadValue returns the one reported last.
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[0].value, glm::vec2(40, 30));
    EXPECT_EQ(raised[1].value, glm::vec2(200, 100));
    EXPECT_EQ(point.ReadValue<glm::vec2>(), glm::vec2(200, 100));
}

TEST_F(InputActionTest, PassThroughDoesNotReplayUnchangedInputsWhenDevicesChange) {
    Record(Action("Point"));
    Frame([&] { devices.mouse.SetPosition({40, 30}); });
    // Adding a device changes the version of the device set, so controls may be looked up again.
    // The mouse position must not count as new because of that.
    devices.AddGamepad();
    Frame();
    EXPECT_EQ(raised.size(), 1u);
}

TEST_F(InputActionTest, TouchActionsFollowTheirSlots) {
    InputAction& touch = Action("Touch");
    Record(touch);
    Frame([&] { devices.touchscreen.TouchDown(11, {300, 200}, 0.0); });
    EXPECT_EQ(Action("Touch0").ReadValue<glm::vec2>(), glm::vec2(300, 200));
    EXPECT_TRUE(touch.WasPressedThisFrame());
    // The ids 11 and 12 land in slots 0 and 1. The first finger goes from (300, 200) to (305,
    // 190), a delta of (5, -10). The second goes down and moves within the same frame, and its
    // movement still counts.
    Frame([&] {
        devices.touchscreen.TouchDown(12, {10, 10}, 0.1);
        devices.touchscreen.TouchMove(11, {305, 190});
        devices.touchscreen.TouchMove(12, {12, 10});
    });
    EXPECT_EQ(Action("Touch0Delta").ReadValue<glm::vec2>(), glm::vec2(5, -10));
    EXPECT_EQ(Action("Touch1Delta").ReadValue<glm::vec2>(), glm::vec2(2, 0));
    // Finger 12 is still down, yet Touch is canceled: it follows the first finger, not the number
    // of fingers.
    Frame([&] { devices.touchscreen.TouchUp(11, {305, 190}, 0.5); });
    EXPECT_EQ(Phases(), (std::vector<P>{P::Started, P::Performed, P::Canceled}));
}

// Each action is checked in the frame of its own press, because WasPressedThisFrame is true for
// that frame only. Earlier controls stay down meanwhile.
TEST_F(InputActionTest, UsagePathsFindTheControlsThatCarryTheUsage) {
    Gamepad& pad = devices.AddGamepad();
    Frame([&] { devices.keyboard.SetKey(Key::Enter, true); });
    EXPECT_TRUE(Action("Submit").WasPressedThisFrame());
    Frame([&] { pad.SetButton(GamepadButton::East, true); });
    EXPECT_TRUE(Action("Cancel").WasPressedThisFrame());
    Frame([&] { devices.keyboard.SetKey(Key::Escape, true); });
    EXPECT_TRUE(Action("Pause").WasPressedThisFrame());
}

// The finger is down for 0.1 seconds and moves by 1, which makes the lift a tap. The tap flag
// lasts for the frame of the lift, so the idle frame after it is what cancels Fire.
TEST_F(InputActionTest, ATapFiresForOneFrame) {
    Record(Action("Fire"));
    Frame([&] { devices.touchscreen.TouchDown(1, {50, 50}, 1.0); });
    Frame([&] { devices.touchscreen.TouchUp(1, {51, 50}, 1.1); });
    Frame();
    EXPECT_EQ(Phases(), (std::vector<P>{P::Started, P::Performed, P::Canceled}));
}

// The kind is checked against the control that drives the action. Look has no such control in this
// frame, so a float read gives zero instead of throwing.
TEST_F(InputActionTest, ReadingTheWrongKindWhileActuatedIsAnError) {
    Frame([&] {
        devices.keyboard.SetKey(Key::Space, true);
        devices.keyboard.SetKey(Key::W, true);
    });
    EXPECT_THROW(Action("Jump").ReadValue<glm::vec2>(), std::logic_error);
    EXPECT_THROW(Action("Move").ReadValue<float>(), std::logic_error);
    EXPECT_EQ(Action("Look").ReadValue<float>(), 0.0f);  // nothing drives it: zero of any kind
}

TEST_F(InputActionTest, CallbacksCanDisableOrDestroyTheTableMidUpdate) {
    InputAction& jump = Action("Jump");
    Record(jump);
    // Subscribed after the recorder, so Started is logged before the disable. Performed is then
    // skipped, and the action goes straight to Canceled.
    jump.OnStarted.Subscribe([&jump](const InputActionContext&) { jump.Disable(); });
    Frame([&] { devices.keyboard.SetKey(Key::Space, true); });
    EXPECT_EQ(Phases(), (std::vector<P>{P::Started, P::Canceled}));
    EXPECT_EQ(jump.Phase(), P::Disabled);

    bool destroyed = false;
    Action("Move").OnPerformed.Subscribe([&](const InputActionContext&) {
        // The callback destroys the action that is calling it, then writes the flag. The update
        // has to keep the running callback alive until it returns and must not touch the action or
        // its map afterwards.
        asset.reset();
        destroyed = true;
    });
    devices.BeginFrame();
    devices.keyboard.SetKey(Key::D, true);
    // Frame is avoided because it updates through asset, which is destroyed during the call. The
    // static update goes over the enabled maps instead.
    InputActionMap::UpdateEnabledMaps(devices);
    EXPECT_TRUE(destroyed);
    InputActionMap::UpdateEnabledMaps(devices);  // the departed maps are gone from the update
}

// Both maps bind the same key, so enabling is the only difference between them. The update takes
// no list of maps: calling Enable is enough to be included.
TEST(InputActionMapTest, UpdateEnabledMapsReachesOnlyEnabledMaps) {
    InputDevices devices;
    InputActionMap first("First");
    InputActionMap second("Second");
    InputAction& a = first.AddAction({.name = "A", .type = InputActionType::Button});
    InputAction& b = second.AddAction({.name = "B", .type = InputActionType::Button});
    // A binding refers to its action by name, so the strings here must match the names given to
    // AddAction.
    first.AddBinding({.path = "<Keyboard>/e", .action = "A"});
    second.AddBinding({.path = "<Keyboard>/e", .action = "B"});
    second.Enable();
    devices.keyboard.SetKey(Key::E, true);
    InputActionMap::UpdateEnabledMaps(devices);
    EXPECT_FALSE(a.IsPressed());
    EXPECT_TRUE(b.IsPressed());
    EXPECT_TRUE(second.Enabled());
    EXPECT_FALSE(first.Enabled());
}

// The trigger's 0.8 is clamped to 0.5 by the binding, then multiplied by 10 to give 5. In the
// opposite order 0.8 would become 8 and be clamped to 0.5.
TEST(InputActionMapTest, ActionProcessorsApplyAfterBindingProcessors) {
    InputDevices devices;
    InputActionMap map("Map");
    InputAction& zoom = map.AddAction({.name = "Zoom", .processors = "Scale(factor=10)"});
    map.AddBinding({.path = "<Gamepad>/rightTrigger", .processors = "Clamp(min=0,max=0.5)", .action = "Zoom"});
    Gamepad& pad = devices.AddGamepad();
    map.Enable();
    pad.SetRightTrigger(0.8f);
    map.Update(devices);
    EXPECT_FLOAT_EQ(zoom.ReadValue<float>(), 5.0f);
}

}  // namespace
}  // namespace engine
