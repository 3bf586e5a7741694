/*
 * Checks the device state that actions read, with no actions involved. Setters stand in for a
 * platform backend and change the state at once, while BeginFrame ends the previous frame by
 * clearing edges and deltas and moving touches on to their next phase. Held keys and the pointer
 * position survive that step. Further tests look up controls by path and read them, and the last
 * ones cover the whole device set: which device was used last, and how its version changes as
 * gamepads come and go.
 */
#include "engine/Input/Devices/InputDevices.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(KeyboardTest, KeyNamesRoundTripAndIgnoreCase) {
    struct Case {
        const char* name;
        Key key;
    };
    const Case cases[] = {{"w", Key::W},           {"space", Key::Space},         {"escape", Key::Escape},
                          {"leftShift", Key::LeftShift}, {"LEFTSHIFT", Key::LeftShift}, {"upArrow", Key::UpArrow},
                          {"1", Key::Digit1},      {"enter", Key::Enter},         {"f12", Key::F12}};
    for (const Case& c : cases) {
        ASSERT_EQ(Keyboard::KeyFromName(c.name), c.key) << c.name;
        // Compares keys, not names: "LEFTSHIFT" finds the key, but the name that comes back need
        // not be spelled the same way.
        EXPECT_TRUE(Keyboard::KeyFromName(Keyboard::KeyName(c.key)) == c.key) << c.name;
    }
    // "ww" starts with a valid name, so this shows that the whole name has to match.
    EXPECT_FALSE(Keyboard::KeyFromName("ww").has_value());
    EXPECT_FALSE(Keyboard::KeyFromName("").has_value());
}

TEST(KeyboardTest, PressAndReleaseAreSeenOnlyInTheFrameTheyHappen) {
    Keyboard keyboard;
    // Keys can be set and read by name as well as by enum value, and both reach the same state.
    keyboard.SetKey("e", true);
    EXPECT_TRUE(keyboard.IsPressed(Key::E));
    EXPECT_TRUE(keyboard.IsPressed("E"));
    EXPECT_TRUE(keyboard.WasPressedThisFrame(Key::E));

    keyboard.BeginFrame();
    EXPECT_TRUE(keyboard.IsPressed(Key::E));
    EXPECT_FALSE(keyboard.WasPressedThisFrame(Key::E));

    keyboard.SetKey(Key::E, false);
    EXPECT_TRUE(keyboard.WasReleasedThisFrame(Key::E));
    keyboard.BeginFrame();
    EXPECT_FALSE(keyboard.WasReleasedThisFrame(Key::E));
    // Writing an unknown key name throws, while reading one just reports it as not pressed.
    EXPECT_THROW(keyboard.SetKey("nope", true), std::invalid_argument);
    EXPECT_FALSE(keyboard.IsPressed("nope"));
}

// The deltas add up within a frame: 3 + 2 = 5 and 1 - 4 = -3. Position is a state and not a
// movement, so it outlives BeginFrame.
TEST(MouseTest, DeltaAndScrollAccumulateOverAFrameAndClearAtTheNext) {
    Mouse mouse;
    mouse.AddDelta({3, 1});
    mouse.AddDelta({2, -4});
    mouse.AddScroll({0, 1});
    mouse.SetPosition({100, 50});
    EXPECT_EQ(mouse.Delta(), glm::vec2(5, -3));
    EXPECT_EQ(mouse.Scroll(), glm::vec2(0, 1));
    mouse.BeginFrame();
    EXPECT_EQ(mouse.Delta(), glm::vec2(0));
    EXPECT_EQ(mouse.Scroll(), glm::vec2(0));
    EXPECT_EQ(mouse.Position(), glm::vec2(100, 50));
}

TEST(MouseTest, ButtonsReportEdgesPerFrame) {
    Mouse mouse;
    mouse.SetButton(MouseButton::Right, true);
    EXPECT_TRUE(mouse.WasPressedThisFrame(MouseButton::Right));
    EXPECT_FALSE(mouse.IsPressed(MouseButton::Left));
    mouse.BeginFrame();
    mouse.SetButton(MouseButton::Right, false);
    EXPECT_TRUE(mouse.WasReleasedThisFrame(MouseButton::Right));
    EXPECT_FALSE(mouse.WasPressedThisFrame(MouseButton::Right));
}

// The key is up at both ends of the frame, so comparing held states between frames would miss the
// tap. The press and the release have to be noted when SetKey is called, and both edges are then
// true while IsPressed is false.
TEST(KeyboardTest, ATapThatStartsAndEndsBetweenTwoFramesStillCountsAsAPress) {
    Keyboard keyboard;
    keyboard.SetKey(Key::F, true);
    keyboard.SetKey(Key::F, false);
    EXPECT_TRUE(keyboard.WasPressedThisFrame(Key::F));
    EXPECT_TRUE(keyboard.WasReleasedThisFrame(Key::F));
    EXPECT_FALSE(keyboard.IsPressed(Key::F));
    keyboard.BeginFrame();
    EXPECT_FALSE(keyboard.WasPressedThisFrame(Key::F));
    EXPECT_FALSE(keyboard.WasReleasedThisFrame(Key::F));
}

// Mouse buttons follow the same rule as keys: both edges are kept until the next BeginFrame.
TEST(MouseTest, AClickThatStartsAndEndsBetweenTwoFramesStillCountsAsAPress) {
    Mouse mouse;
    mouse.SetButton(MouseButton::Left, true);
    mouse.SetButton(MouseButton::Left, false);
    EXPECT_TRUE(mouse.WasPressedThisFrame(MouseButton::Left));
    EXPECT_TRUE(mouse.WasReleasedThisFrame(MouseButton::Left));
    EXPECT_FALSE(mouse.IsPressed(MouseButton::Left));
    mouse.BeginFrame();
    EXPECT_FALSE(mouse.WasPressedThisFrame(MouseButton::Left));
    EXPECT_FALSE(mouse.WasReleasedThisFrame(MouseButton::Left));
}

// The general gamepad name fits the Generic and Xbox pads tried here, whatever its case. A family
// name fits only pads of that family, so a Generic pad is not an XInputController.
TEST(GamepadTest, FamilyDecidesWhichLayoutNamesMatch) {
    struct Case {
        GamepadKind kind;
        const char* layout;
        bool matches;
    };
    const Case cases[] = {
        {GamepadKind::Generic, "Gamepad", true},          {GamepadKind::Generic, "XInputController", false},
        {GamepadKind::Xbox, "gamepad", true},             {GamepadKind::Xbox, "XInputController", true},
        {GamepadKind::Xbox, "DualShockGamepad", false},   {GamepadKind::PlayStation, "DualShockGamepad", true},
        {GamepadKind::PlayStation, "Pointer", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Gamepad(c.kind).MatchesLayout(c.layout), c.matches) << c.layout;
}

// A stick direction gives its half of the axis as a positive amount and 0 for the other half: y =
// 0.8 reads as 0.8 up and 0 down. The x path keeps the sign, -0.6. Single numbers are returned in
// x with y left at 0. The dpad adds up its buttons, so up and left give (-1, 1) without
// normalising.
TEST(GamepadTest, StickPartsAndDpadReadFromTheirSources) {
    Gamepad pad;
    pad.SetLeftStick({-0.6f, 0.8f});
    pad.SetButton(GamepadButton::DpadUp, true);
    pad.SetButton(GamepadButton::DpadLeft, true);
    struct Case {
        const char* path;
        glm::vec2 value;
    };
    const Case cases[] = {{"leftStick", {-0.6f, 0.8f}}, {"leftStick/up", {0.8f, 0}}, {"leftStick/down", {0, 0}},
                          {"leftStick/left", {0.6f, 0}}, {"leftStick/right", {0, 0}}, {"leftStick/x", {-0.6f, 0}},
                          {"dpad", {-1, 1}},             {"dpad/up", {1, 0}},         {"rightStick", {0, 0}}};
    for (const Case& c : cases) {
        std::vector<InputControl> found;
        pad.FindControls(c.path, found);
        ASSERT_EQ(found.size(), 1u) << c.path;
        EXPECT_EQ(found[0].ReadValue(), c.value) << c.path;
    }
}

TEST(GamepadTest, AliasesNameTheSameControlOnce) {
    Gamepad pad;
    pad.SetButton(GamepadButton::South, true);
    for (const char* path : {"buttonSouth", "a", "cross", "{Submit}"}) {
        std::vector<InputControl> found;
        pad.FindControls(path, found);
        // Exactly one result matters: a control listed once per alias would be read several times
        // by one binding.
        ASSERT_EQ(found.size(), 1u) << path;
        EXPECT_EQ(found[0].ReadValue().x, 1.0f) << path;
    }
}

// Fingers on a touchscreen, stepped frame by frame.
class TouchscreenTest : public testing::Test {
protected:
    Touchscreen screen;
};

TEST_F(TouchscreenTest, ATouchGoesThroughItsPhasesAndFreesItsSlot) {
    screen.TouchDown(7, {10, 10}, 0.0);
    EXPECT_EQ(screen.TouchAt(0).phase, TouchPhase::Began);
    EXPECT_EQ(screen.TouchCount(), 1);
    screen.BeginFrame();
    EXPECT_EQ(screen.TouchAt(0).phase, TouchPhase::Stationary);
    screen.TouchMove(7, {14, 7});
    // Two moves in one frame add up, measured from the position at the start of the frame: 20 - 10
    // = 10 and 5 - 10 = -5.
    screen.TouchMove(7, {20, 5});
    EXPECT_EQ(screen.TouchAt(0).phase, TouchPhase::Moved);
    EXPECT_EQ(screen.TouchAt(0).delta, glm::vec2(10, -5));
    screen.BeginFrame();
    EXPECT_EQ(screen.TouchAt(0).delta, glm::vec2(0));
    // A lifted touch stays in its slot as Ended until the next BeginFrame, so readers get one
    // frame to see it.
    screen.TouchUp(7, {20, 5}, 1.0);
    EXPECT_EQ(screen.TouchAt(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(screen.TouchAt(0).tap);  // a second long and moved
    screen.BeginFrame();
    EXPECT_EQ(screen.TouchAt(0).phase, TouchPhase::None);
    EXPECT_EQ(screen.TouchCount(), 0);
}

// Slots are not closed up when a finger lifts, so finger 2 stays in slot 1. Anything that follows
// a slot keeps following the same finger.
TEST_F(TouchscreenTest, ASecondFingerKeepsItsSlotWhenTheFirstLifts) {
    screen.TouchDown(1, {0, 0}, 0.0);
    screen.TouchDown(2, {50, 50}, 0.0);
    screen.BeginFrame();
    screen.TouchUp(1, {0, 0}, 0.1);
    screen.BeginFrame();
    EXPECT_EQ(screen.TouchAt(0).phase, TouchPhase::None);
    EXPECT_EQ(screen.TouchAt(1).touchId, 2);
    // A new finger takes the lowest free slot, here the one finger 1 left.
    screen.TouchDown(3, {9, 9}, 0.2);
    EXPECT_EQ(screen.TouchAt(0).touchId, 3);
}

TEST_F(TouchscreenTest, AShortStillTouchIsATapForOneFrame) {
    screen.TouchDown(1, {100, 100}, 5.0);
    screen.BeginFrame();
    // Down for 0.1 seconds and moved by (2, 1): short and still enough to count as a tap.
    screen.TouchUp(1, {102, 101}, 5.1);
    EXPECT_TRUE(screen.PrimaryTouch().tap);
    std::vector<InputControl> found;
    screen.FindControls("primaryTouch/tap", found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].ReadValue().x, 1.0f);
    screen.BeginFrame();
    // The control found earlier reads the screen's current state, not a copy from the time of the
    // lookup, so it sees the flag cleared.
    EXPECT_EQ(found[0].ReadValue().x, 0.0f);
}

// No finger is down, so unused slots are found as well. A binding can be resolved before the first
// touch.
TEST_F(TouchscreenTest, WildcardSlotPathsFindEverySlot) {
    std::vector<InputControl> found;
    screen.FindControls("touch*/position", found);
    EXPECT_EQ(found.size(), static_cast<std::size_t>(Touchscreen::MaxTouches));
}

TEST(InputDevicesTest, LastUsedDeviceIsTheOneChangedMostRecently) {
    InputDevices devices;
    // There is no last used device until something has changed.
    EXPECT_EQ(devices.LastUsedDevice(), nullptr);
    Gamepad& pad = devices.AddGamepad(GamepadKind::Xbox);
    devices.keyboard.SetKey(Key::W, true);
    EXPECT_EQ(devices.LastUsedDevice(), &devices.keyboard);
    pad.SetRightStick({0.5f, 0});
    EXPECT_EQ(devices.LastUsedDevice(), &pad);

    devices.BeginFrame();
    EXPECT_FALSE(pad.ChangedThisFrame());
    EXPECT_EQ(devices.LastUsedDevice(), &pad);  // remembered across frames
    // W is already down, so writing it again does not count as use. Otherwise a backend that
    // repeats held keys would keep taking the role from the pad.
    devices.keyboard.SetKey(Key::W, true);     // no change: not a use
    EXPECT_FALSE(devices.keyboard.ChangedThisFrame());
    devices.mouse.AddDelta({1, 0});
    EXPECT_TRUE(devices.mouse.ChangedThisFrame());
    EXPECT_EQ(devices.LastUsedDevice(), &devices.mouse);
}

// Two sets differ in version even when both are new, so a version remembered from one set is not
// mistaken for the other's.
TEST(InputDevicesTest, ConnectingOrRemovingAGamepadChangesTheVersion) {
    InputDevices devices;
    InputDevices other;
    EXPECT_NE(devices.Version(), other.Version());
    const auto before = devices.Version();
    Gamepad& pad = devices.AddGamepad();
    EXPECT_NE(devices.Version(), before);
    // Keyboard, mouse and touchscreen are there from the start, and the pad makes four.
    EXPECT_EQ(devices.All().size(), 4u);
    const auto connected = devices.Version();
    // Removal gives a new version too, so anything holding controls of the pad can notice that
    // they are gone.
    devices.RemoveGamepad(pad);
    EXPECT_NE(devices.Version(), connected);
    EXPECT_TRUE(devices.Gamepads().empty());
}

}  // namespace
}  // namespace engine
