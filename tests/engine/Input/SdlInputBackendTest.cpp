/*
 * Checks how the SDL backend translates raw platform events into the engine's keyboard, mouse and
 * touchscreen state, without an engine or a window. Each Frame queues events on the backend,
 * starts a new device frame and applies the queue, after which the devices are read directly. Most
 * expected positions come from flipping y on a screen 600 pixels high, because SDL counts down
 * from the top and the engine up from the bottom. The remaining cases cover a locked pointer,
 * duplicate events that must be ignored, and the mouse doubling as a finger.
 */
#include "engine/Input/Sdl/SdlInputBackend.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/Input/Devices/InputDevices.h"
#include "tests/support/SdlTestEvents.h"
#include "engine/Platform/Cursor.h"
#include "engine/Platform/Platform.h"
#include "engine/Platform/Screen.h"

namespace engine {
namespace {

using SdlTestEvents::FingerPhase;

// The backend over a device set on an 800 x 600 screen, one frame at a time.
class SdlInputBackendTest : public testing::Test {
protected:
    void SetUp() override { Screen::SetSize(800, 600); }
    // Screen size and cursor lock are process-wide, so they would leak into later tests if left
    // changed.
    void TearDown() override {
        Screen::SetSize(1280, 720);
        Cursor::SetLockState(CursorLockMode::None);
    }

    // One frame: the events are queued first, as the pump does before the input system runs.
    void Frame(const std::function<void()>& events = [] {}) {
        events();
        // Has to come before Apply: it ends the last frame's edges and deltas, and would wipe the
        // new ones if it ran afterwards.
        devices.BeginFrame();
        backend.Apply(devices);
    }

    SdlInputBackend backend;
    InputDevices devices;
};

TEST_F(SdlInputBackendTest, KeysArriveByTheirPlaceOnTheKeyboard) {
    // Names on the left are SDL scancode names, which stand for a place on the keyboard and not
    // for the letter printed there. Both Return and Keypad Enter map to the one Enter key.
    const struct {
        const char* scancode;
        Key key;
    } cases[] = {
        {"W", Key::W},           {"A", Key::A},          {"Z", Key::Z},
        {"1", Key::Digit1},      {"0", Key::Digit0},     {"Space", Key::Space},
        {"Escape", Key::Escape}, {"Return", Key::Enter}, {"Keypad Enter", Key::Enter},
        {"Left Shift", Key::LeftShift}, {"Right Alt", Key::RightAlt}, {"Up", Key::UpArrow},
        {"Left", Key::LeftArrow}, {"F1", Key::F1},       {"F12", Key::F12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scancode);
        // ASSERT_TRUE inside the lambda only leaves the lambda, so after a failure the checks
        // below still run for that key.
        Frame([&] { ASSERT_TRUE(SdlTestEvents::Key(backend, c.scancode, true)); });
        EXPECT_TRUE(devices.keyboard.WasPressedThisFrame(c.key));
        Frame([&] { SdlTestEvents::Key(backend, c.scancode, false); });
        EXPECT_TRUE(devices.keyboard.WasReleasedThisFrame(c.key));
    }
}

TEST_F(SdlInputBackendTest, KeysTheKeyboardLacksChangeNothing) {
    Frame([&] { SdlTestEvents::Key(backend, "Keypad 5", true); });
    // A key without a counterpart must not even mark the keyboard as used, since the last used
    // device is what others can go by.
    EXPECT_EQ(devices.LastUsedDevice(), nullptr);
}

TEST_F(SdlInputBackendTest, ThePointerIsFlippedToYUpAndItsMotionFollows) {
    // 10 px right and 10 px up: the platform's y grows downwards.
    Frame([&] { SdlTestEvents::MouseMotion(backend, 110, 40, 10, -10); });
    // 600 - 40 = 560 for the position, and a motion of -10 in y becomes +10.
    EXPECT_EQ(devices.mouse.Position(), glm::vec2(110.0f, 560.0f));
    EXPECT_EQ(devices.mouse.Delta(), glm::vec2(10.0f, 10.0f));

    // Motion adds up over a frame and starts again the next.
    Frame([&] {
        SdlTestEvents::MouseMotion(backend, 111, 40, 1, 0);
        SdlTestEvents::MouseMotion(backend, 112, 42, 1, 2);
    });
    // The two events add up to (2, 2) in SDL's direction, which is (2, -2) after the flip.
    EXPECT_EQ(devices.mouse.Delta(), glm::vec2(2.0f, -2.0f));
    Frame();
    EXPECT_EQ(devices.mouse.Delta(), glm::vec2(0.0f));
}

TEST_F(SdlInputBackendTest, ALockedPointerReportsRelativeMotionAndKeepsItsPosition) {
    // Places the pointer while it is still unlocked, so there is a known position for the lock to
    // keep. In the middle of the screen, y = 300 is the same either way up.
    Frame([&] { SdlTestEvents::MouseMotion(backend, 400, 300, 0, 0); });
    Cursor::SetLockState(CursorLockMode::Locked);
    Frame([&] { SdlTestEvents::MouseMotion(backend, 400, 300, -25, 5); });
    EXPECT_EQ(devices.mouse.Delta(), glm::vec2(-25.0f, -5.0f));
    EXPECT_EQ(devices.mouse.Position(), glm::vec2(400.0f, 300.0f));
}

TEST_F(SdlInputBackendTest, ButtonsAndTheWheelArrive) {
    // SDL counts the middle button as 2 and the right one as 3, the reverse of the order
    // Input::GetMouseButton uses.
    const struct {
        int sdlButton;
        MouseButton button;
    } buttons[] = {{1, MouseButton::Left}, {2, MouseButton::Middle}, {3, MouseButton::Right}};
    for (const auto& c : buttons) {
        Frame([&] { SdlTestEvents::MouseButton(backend, c.sdlButton, true, 10, 20); });
        EXPECT_TRUE(devices.mouse.WasPressedThisFrame(c.button)) << c.sdlButton;
        // A button event carries a position too, and it moves the pointer without any motion
        // event: 600 - 20 = 580.
        EXPECT_EQ(devices.mouse.Position(), glm::vec2(10.0f, 580.0f));
        Frame([&] { SdlTestEvents::MouseButton(backend, c.sdlButton, false, 10, 20); });
        EXPECT_TRUE(devices.mouse.WasReleasedThisFrame(c.button)) << c.sdlButton;
    }
    Frame([&] {
        SdlTestEvents::MouseWheel(backend, 0.0f, 1.0f);
        // The last argument marks the wheel direction as flipped, so this step counts as -1. The
        // three steps add up to 1 - 1 + 1 = 1 in y and 0.5 in x.
        SdlTestEvents::MouseWheel(backend, 0.0f, 1.0f, true);
        SdlTestEvents::MouseWheel(backend, 0.5f, 1.0f);
    });
    EXPECT_EQ(devices.mouse.Scroll(), glm::vec2(0.5f, 1.0f));
}

TEST_F(SdlInputBackendTest, FingersBecomeTouchesInPixelsWithYUp) {
    Frame([&] {
        SdlTestEvents::Finger(backend, FingerPhase::Down, 41, 0.25f, 0.25f, 1000);
        SdlTestEvents::Finger(backend, FingerPhase::Down, 42, 0.5f, 1.0f, 1000);
    });
    ASSERT_EQ(devices.touchscreen.TouchCount(), 2);
    // Finger positions arrive as fractions of the screen from its top left: 0.25 * 800 = 200 and
    // (1 - 0.25) * 600 = 450. The second finger, at fraction 1.0, lands on the bottom edge at y =
    // 0.
    EXPECT_EQ(devices.touchscreen.TouchAt(0).position, glm::vec2(200.0f, 450.0f));
    EXPECT_EQ(devices.touchscreen.TouchAt(1).position, glm::vec2(400.0f, 0.0f));
    EXPECT_EQ(devices.touchscreen.TouchAt(0).phase, TouchPhase::Began);

    Frame([&] { SdlTestEvents::Finger(backend, FingerPhase::Motion, 41, 0.5f, 0.5f, 1050); });
    // From (200, 450) to (400, 300). The other finger had no event this frame and so turns from
    // Began to Stationary.
    EXPECT_EQ(devices.touchscreen.TouchAt(0).delta, glm::vec2(200.0f, -150.0f));
    EXPECT_EQ(devices.touchscreen.TouchAt(1).phase, TouchPhase::Stationary);

    Frame([&] { SdlTestEvents::Finger(backend, FingerPhase::Up, 41, 0.5f, 0.5f, 1100); });
    // A lifted finger stays listed for one frame, so its end can be seen, and is removed at the
    // next. Only finger 42 is left then.
    EXPECT_EQ(devices.touchscreen.TouchAt(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(devices.touchscreen.TouchCount(), 1);
}

TEST_F(SdlInputBackendTest, ThePlatformsCopiesOfMouseAndFingersAreDropped) {
    Frame([&] {
        SdlTestEvents::MouseMotion(backend, 5, 5, 5, 5, /*fromTouch=*/true);
        SdlTestEvents::MouseButton(backend, 1, true, 5, 5, 0, /*fromTouch=*/true);
        SdlTestEvents::Finger(backend, FingerPhase::Down, 1, 0.5f, 0.5f, 0, /*fromMouse=*/true);
    });
    // SDL can report a touch again as mouse events and a mouse press again as a finger. Letting
    // those through would count one action twice, so they must leave every device untouched.
    EXPECT_EQ(devices.LastUsedDevice(), nullptr);
}

TEST_F(SdlInputBackendTest, InMobileModeTheLeftButtonAlsoActsAsTheFirstFinger) {
    // Set by hand, because the fixture built its backend before the test body could change the
    // platform flag.
    backend.mouseActsAsTouch = true;
    Frame([&] { SdlTestEvents::MouseButton(backend, 1, true, 100, 100, 2000); });
    EXPECT_TRUE(devices.mouse.IsPressed(MouseButton::Left));
    ASSERT_EQ(devices.touchscreen.TouchCount(), 1);
    EXPECT_EQ(devices.touchscreen.TouchAt(0).touchId, 0);
    EXPECT_EQ(devices.touchscreen.TouchAt(0).phase, TouchPhase::Began);
    // The finger is placed where the button event was, with the same flip as the mouse: 600 - 100
    // = 500.
    EXPECT_EQ(devices.touchscreen.TouchAt(0).position, glm::vec2(100.0f, 500.0f));

    Frame([&] { SdlTestEvents::MouseMotion(backend, 130, 90, 30, -10); });
    EXPECT_EQ(devices.touchscreen.TouchAt(0).phase, TouchPhase::Moved);
    // While the button is held, one motion event moves both the finger and the mouse by the same
    // amount.
    EXPECT_EQ(devices.touchscreen.TouchAt(0).delta, glm::vec2(30.0f, 10.0f));
    EXPECT_EQ(devices.mouse.Delta(), glm::vec2(30.0f, 10.0f));

    Frame([&] { SdlTestEvents::MouseButton(backend, 1, false, 130, 90, 2500); });
    EXPECT_EQ(devices.touchscreen.TouchAt(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(devices.mouse.IsPressed(MouseButton::Left));

    // Other buttons and plain motion are only the mouse.
    Frame([&] {
        SdlTestEvents::MouseMotion(backend, 140, 90, 10, 0);
        SdlTestEvents::MouseButton(backend, 3, true, 140, 90);
    });
    // The finger that ended last frame has been removed, and neither motion without the left
    // button nor a right press starts another.
    EXPECT_EQ(devices.touchscreen.TouchCount(), 0);
}

TEST_F(SdlInputBackendTest, OutsideMobileModeTheMouseIsOnlyAMouse) {
    Platform::SetMobile(false);
    // Built after the flag is set, because mouseActsAsTouch takes its starting value from the
    // platform mode at construction.
    SdlInputBackend desktop;
    EXPECT_FALSE(desktop.mouseActsAsTouch);
    Frame([&] { SdlTestEvents::MouseButton(backend, 1, true, 100, 100); });
    EXPECT_EQ(devices.touchscreen.TouchCount(), 0);

    Platform::SetMobile(true);
    EXPECT_TRUE(SdlInputBackend().mouseActsAsTouch);
    // TearDown in this fixture does not restore the mobile flag, so the test has to do it.
    Platform::SetMobile(false);
}

}  // namespace
}  // namespace engine
