/*
 * Drives whole engine frames and checks what game code reads through the static Input queries and
 * the device set. Input comes either from the fixture's injector or from SDL events queued on a
 * backend before the frame, and both must show up in the next Step. The cases follow presses,
 * holds and releases across frames, the capture callback that can take input away from the game,
 * and touches standing in for the mouse. The last one has an engine without an input system.
 */
#include "engine/Input/InputSystem.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/Input/Input.h"
#include "engine/Input/Sdl/SdlInputBackend.h"
#include "tests/support/SdlTestEvents.h"
#include "tests/engine/Input/InputEngineFixture.h"

namespace engine::test {
namespace {

using InputSystemTest = InputEngineTest;

TEST_F(InputSystemTest, InjectedInputLandsAfterTheFramesStartAndCountsForOneFrame) {
    inject.PressKey(Key::E);
    inject.MoveMouseBy({3.0f, 4.0f});
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::E));
    EXPECT_TRUE(Input::GetKey(Key::E));
    EXPECT_EQ(input.Devices().mouse.Delta(), glm::vec2(3.0f, 4.0f));
    // A frame without new input: the press edge and the mouse delta last one frame, while the held
    // state stays until the release.
    Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::E));
    EXPECT_TRUE(Input::GetKey(Key::E));
    EXPECT_EQ(input.Devices().mouse.Delta(), glm::vec2(0.0f));
    inject.ReleaseKey(Key::E);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::E));
    EXPECT_FALSE(Input::GetKey(Key::E));
}

TEST_F(InputSystemTest, PlatformEventsQueuedBeforeTheFrameCountAsThisFramesEvents) {
    // The pump hands events to the backend before the input system starts the frame.
    Engine sdlEngine;
    // The input system takes ownership through the unique_ptr, so this raw pointer is only for
    // queuing events and is good as long as sdlEngine lives. The fixture's own engine has an input
    // system too, yet the queries below must answer from this one.
    auto* backend = new SdlInputBackend();
    sdlEngine.AddSystem(std::make_unique<InputSystem>(std::unique_ptr<InputBackend>(backend)));
    SdlTestEvents::Key(*backend, "F", true);
    SdlTestEvents::MouseButton(*backend, 1, true, 10, 10);
    sdlEngine.Step(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetKeyDown(Key::F));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    sdlEngine.Step(1.0f / 60.0f);
    EXPECT_FALSE(Input::GetKeyDown(Key::F));
    EXPECT_TRUE(Input::GetKey(Key::F));
}

TEST_F(InputSystemTest, AKeyTappedBetweenTwoFramesCountsAsWentDownInTheNextFrame) {
    // What a window manager delivers for a quick tap: both events before the frame.
    Engine sdlEngine;
    auto* backend = new SdlInputBackend();
    sdlEngine.AddSystem(std::make_unique<InputSystem>(std::unique_ptr<InputBackend>(backend)));
    SdlTestEvents::Key(*backend, "F", true);
    // The key is up again by the time the frame reads it, so the press has to be remembered as an
    // edge apart from the held state. Otherwise a quick tap would be lost.
    SdlTestEvents::Key(*backend, "F", false);
    sdlEngine.Step(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetKeyDown(Key::F));
    EXPECT_FALSE(Input::GetKey(Key::F));
    sdlEngine.Step(1.0f / 60.0f);
    EXPECT_FALSE(Input::GetKeyDown(Key::F));
}

TEST_F(InputSystemTest, WhileTheCaptureTakesTheInputEveryDeviceLetsGoAfterItHasSeenTheFrame) {
    inject.PressKey(Key::W);
    Step();
    ASSERT_TRUE(Input::GetKey(Key::W));

    bool taking = true;
    bool sawPress = false;
    // The callback is given the devices with this frame's input already in them, which is how it
    // sees the click. Returning true then clears them before game code can query anything.
    input.capture = [&](const InputDevices& devices) {
        sawPress = devices.mouse.WasPressedThisFrame(MouseButton::Left);
        return taking;
    };
    inject.PressMouse();
    inject.TouchDown(1, {10.0f, 10.0f});
    Step();
    EXPECT_TRUE(sawPress);
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(input.Devices().touchscreen.TouchCount(), 0);

    taking = false;
    Step();
    EXPECT_FALSE(Input::GetKey(Key::W)) << "a key held through the capture must be pressed again";
    // The injector never released W, but the capture made the keyboard let go of it, so this press
    // counts as a new one and gives a down edge.
    inject.PressKey(Key::W);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
}

TEST_F(InputSystemTest, MouseButtonsByNumber) {
    const struct {
        int index;
        MouseButton button;
    } cases[] = {{0, MouseButton::Left}, {1, MouseButton::Right}, {2, MouseButton::Middle}};
    for (const auto& c : cases) {
        inject.PressMouse(c.button);
        Step();
        EXPECT_TRUE(Input::GetMouseButtonDown(c.index)) << c.index;
        EXPECT_TRUE(Input::GetMouseButton(c.index)) << c.index;
        inject.ReleaseMouse(c.button);
        Step();
        EXPECT_TRUE(Input::GetMouseButtonUp(c.index)) << c.index;
        EXPECT_FALSE(Input::GetMouseButton(c.index)) << c.index;
    }
    // Numbers outside 0 to 2 read as not pressed instead of failing.
    EXPECT_FALSE(Input::GetMouseButton(3));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
}

TEST_F(InputSystemTest, ATouchCountsAsThePrimaryButtonOnlyOnTouchScreens) {
    const struct {
        bool mobile;
        bool counts;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mobile ? "mobile" : "desktop");
        Platform::SetMobile(c.mobile);
        inject.TouchDown(5, {300.0f, 200.0f});
        Step();
        EXPECT_EQ(Input::GetMouseButtonDown(0), c.counts);
        EXPECT_EQ(Input::GetMouseButton(0), c.counts);
        EXPECT_FALSE(Input::GetMouseButtonDown(1));
        EXPECT_EQ(Input::TouchCount(), 1);
        // Compares two bools: the pointer must sit at the finger on mobile and must not on the
        // desktop, where the mouse has not moved.
        EXPECT_EQ(Input::MousePosition() == glm::vec2(300.0f, 200.0f), c.counts);
        Step();
        EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "a held finger goes down once";
        inject.TouchUp(5, {300.0f, 200.0f});
        Step();
        EXPECT_EQ(Input::GetMouseButtonUp(0), c.counts);
        EXPECT_EQ(Input::TouchCount(), 0);
        // Lets the release edge pass, so that the next case starts with no touch or button
        // activity.
        Step();
    }
}

TEST_F(InputSystemTest, ThePointerPositionIsTheMouseOnTheDesktop) {
    inject.MoveMouseTo({640.0f, 100.0f});
    Step();
    EXPECT_EQ(Input::MousePosition(), glm::vec2(640.0f, 100.0f));
    // The pointer starts at the origin, so the first move's delta equals its position.
    EXPECT_EQ(input.Devices().mouse.Delta(), glm::vec2(640.0f, 100.0f));
}

// Uses plain TEST because the fixture would add an input system of its own.
TEST(InputQueryTest, WithoutAnInputSystemEveryQueryReadsNothing) {
    Engine engine;
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::GetKeyDown(Key::W));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(0.0f));
    EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
}  // namespace engine::test
