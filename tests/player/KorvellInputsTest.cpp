/*
 * Sends injected keyboard, mouse and gamepad input through the input system and PlayerInput and
 * checks the fields it sets in KorvellInputs. Injected input reaches those fields at the next
 * Step(), while the setters write at once. Several tests rest on that difference, so where a
 * Step() stands decides which write comes last.
 */
#include "src/player/KorvellInputs.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "tests/support/InputInjector.h"
#include "engine/Input/InputSystem.h"
#include "engine/Input/Actions/PlayerInput.h"
#include "engine/Platform/DataPath.h"
#include "src/player/PlayerInputActions.h"

namespace {

using engine::Key;

// The player character's input objects: the per-player input component with the game's
// table and KorvellInputs beside it, fed by injected device input.
class KorvellInputsTest : public testing::Test {
protected:
    // Loads the game's own action table, so the expected values below depend on the bindings and
    // scaling in that file.
    void SetUp() override {
        playerInput.defaultControlScheme = "KeyboardMouse";
        playerInput.SetActionsFromFile(engine::DataPath::Resolve(PlayerInputActions::TableFile));
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
    }

    // The order of these members matters: each initialiser uses ones above it. Both components sit
    // on the same object, where PlayerInput's messages can reach KorvellInputs.
    engine::Engine engine;
    engine::InputSystem& input = engine.AddSystem(std::make_unique<engine::InputSystem>());
    engine::InputInjector inject{input};
    engine::GameObject& character = engine.scene().CreateObject("Player");
    KorvellInputs& inputs = character.AddComponent<KorvellInputs>();
    engine::PlayerInput& playerInput = character.AddComponent<engine::PlayerInput>();
};

TEST_F(KorvellInputsTest, StartsWithEverythingZeroOrOff) {
    EXPECT_EQ(inputs.move, glm::vec2(0.0f));
    EXPECT_EQ(inputs.look, glm::vec2(0.0f));
    EXPECT_FALSE(inputs.jump);
    EXPECT_FALSE(inputs.pause);
    EXPECT_FALSE(inputs.analogMovement);
}

// Two keys add up to (1, 1), of length about 1.41, without being normalised. Releasing one key
// removes its axis and leaves the other at full strength.
TEST_F(KorvellInputsTest, TheKeyboardMovesDiagonallyAtLengthRootTwoAndStopsOnRelease) {
    inject.PressKey(Key::W);
    inject.PressKey(Key::D);
    Step();
    EXPECT_EQ(inputs.move, glm::vec2(1.0f, 1.0f));
    inject.ReleaseKey(Key::W);
    Step();
    EXPECT_EQ(inputs.move, glm::vec2(1.0f, 0.0f));
    inject.ReleaseKey(Key::D);
    Step();
    EXPECT_EQ(inputs.move, glm::vec2(0.0f));
}

// Pointers to members let one loop check both fields against their keys.
TEST_F(KorvellInputsTest, JumpAndPauseFollowTheirKeys) {
    const struct {
        Key key;
        bool KorvellInputs::*field;
    } cases[] = {{Key::Space, &KorvellInputs::jump}, {Key::Escape, &KorvellInputs::pause}};
    for (const auto& c : cases) {
        inject.PressKey(c.key);
        Step();
        EXPECT_TRUE(inputs.*c.field);
        inject.ReleaseKey(c.key);
        Step();
        EXPECT_FALSE(inputs.*c.field) << "a release reads as not pressed";
    }
}

// The field is written when the key changes, not on each frame it is held. That lets a reader
// clear it to use up the press; the later release writes false again.
TEST_F(KorvellInputsTest, AClearedPauseStaysClearedWhenTheKeyIsReleasedLater) {
    inject.PressKey(Key::Escape);
    Step();
    inputs.pause = false;  // the controller's toggle acted
    Step();
    EXPECT_FALSE(inputs.pause) << "a held key does not ask again";
    inject.ReleaseKey(Key::Escape);
    Step();
    EXPECT_FALSE(inputs.pause);
}

// Ten units of mouse motion give 0.5, a factor of 0.05, and y changes sign. Look is a per-frame
// amount, so a frame without motion must bring it back to zero.
TEST_F(KorvellInputsTest, MouseMotionTurnsTheLookForOneFrame) {
    inject.MoveMouseBy({10.0f, 10.0f});
    Step();
    EXPECT_FLOAT_EQ(inputs.look.x, 0.5f);
    EXPECT_FLOAT_EQ(inputs.look.y, -0.5f);
    Step();
    EXPECT_EQ(inputs.look, glm::vec2(0.0f)) << "no motion, no turn";
}

// The scheme starts as KeyboardMouse and switches when the sticks move, with no call from the
// test. A fully deflected stick reads about 300, far above the mouse's 0.5, hence the wider
// tolerance.
TEST_F(KorvellInputsTest, TheGamepadDrivesMoveAndLookOnceUsed) {
    engine::Gamepad& pad = input.Devices().AddGamepad(engine::GamepadKind::Xbox);
    inject.SetStick(pad, false, {0.0f, 1.0f});
    inject.SetStick(pad, true, {1.0f, 0.0f});
    Step();
    EXPECT_EQ(playerInput.CurrentControlScheme(), "Gamepad");
    EXPECT_NEAR(inputs.move.y, 1.0f, 1e-4f);
    EXPECT_NEAR(inputs.look.x, 300.0f, 1.0f);
}

// The values lie beyond the unit range on purpose, to show that nothing is clamped or normalised.
// There is no Step(), so no input can overwrite them.
TEST_F(KorvellInputsTest, SettersStoreTheirArgumentUnchanged) {
    inputs.MoveInput({0.3f, -2.0f});
    inputs.LookInput({-7.0f, 12.5f});
    inputs.JumpInput(true);
    inputs.PauseInput(true);
    EXPECT_EQ(inputs.move, glm::vec2(0.3f, -2.0f));
    EXPECT_EQ(inputs.look, glm::vec2(-7.0f, 12.5f));
    EXPECT_TRUE(inputs.jump);
    EXPECT_TRUE(inputs.pause);
}

// Neither source has priority. The setter replaces the value from the held key, and the key's
// release then replaces the setter's, even though the joystick never reported zero.
TEST_F(KorvellInputsTest, TheLaterWriteInAFrameWins) {
    inject.PressKey(Key::W);
    Step();
    inputs.MoveInput({0.5f, 0.0f});  // the on-screen joystick after the input step
    EXPECT_EQ(inputs.move, glm::vec2(0.5f, 0.0f));
    inject.ReleaseKey(Key::W);
    Step();
    EXPECT_EQ(inputs.move, glm::vec2(0.0f)) << "the release is written over the joystick's value";
}

// The message is also passed in by hand, so an unknown name is tested even if no binding sends it.
TEST_F(KorvellInputsTest, MessagesOfOtherActionsReachNothing) {
    inject.PressMouse();
    inject.TouchDown(1, {10.0f, 10.0f});
    inputs.OnInputMessage("OnFire", engine::InputValue());
    Step();
    EXPECT_EQ(inputs.move, glm::vec2(0.0f));
    EXPECT_EQ(inputs.look, glm::vec2(0.0f));
    EXPECT_FALSE(inputs.jump);
    EXPECT_FALSE(inputs.pause);
}

// Each field is first given a value other than its default, so both the cleared and the kept ones
// are really tested. A pending pause request survives the reset.
TEST_F(KorvellInputsTest, ResetClearsMoveLookAndJumpOnly) {
    inputs.MoveInput({1.0f, 1.0f});
    inputs.LookInput({2.0f, 2.0f});
    inputs.JumpInput(true);
    inputs.PauseInput(true);
    inputs.analogMovement = true;
    inputs.Reset();
    EXPECT_EQ(inputs.move, glm::vec2(0.0f));
    EXPECT_EQ(inputs.look, glm::vec2(0.0f));
    EXPECT_FALSE(inputs.jump);
    EXPECT_TRUE(inputs.pause);
    EXPECT_TRUE(inputs.analogMovement);
}

}  // namespace
