/*
 * Runs PlayerInput against the game's real action table and checks the messages it sends to the
 * components beside it. Injected input lands in a Step, the bindings of the current control scheme
 * turn it into action values, and a MessageLog on the same object records each message in order.
 * Further cases cover how the scheme is chosen and switched, how disabling the player or naming an
 * unknown map silences actions, and what is reported for bad names or files.
 */
#include "engine/Input/Actions/PlayerInput.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"
#include "engine/Platform/DataPath.h"
#include "tests/engine/Input/InputEngineFixture.h"

namespace engine::test {
namespace {

// A player object with the game's input table and a receiver beside it.
class PlayerInputTest : public InputEngineTest {
protected:
    // Adds the player input with the game's table; default scheme as given.
    PlayerInput& AddPlayer(const std::string& defaultScheme = "KeyboardMouse") {
        // Must be set before the table is loaded, since the load picks the starting scheme.
        // Calling AddPlayer again loads the table afresh and picks again.
        player.defaultControlScheme = defaultScheme;
        player.SetActionsFromFile(DataPath::Resolve("input/Korvell.inputactions.json"));
        return player;
    }

    // These three are initialised in this order, so the object has to stay above the components
    // that are added to it.
    GameObject& object = engine.scene().CreateObject("Player");
    MessageLog& log = object.AddComponent<MessageLog>();
    PlayerInput& player = object.AddComponent<PlayerInput>();
};

TEST_F(PlayerInputTest, AButtonSendsItsPressAndItsReleaseAsMessages) {
    AddPlayer();
    inject.PressKey(Key::Space);
    Step();
    // A press passes through two phases in one frame and each sends the same message, hence two
    // entries. The release sends just one.
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"OnJump", "OnJump"}));  // started, performed
    EXPECT_TRUE(log.Last("OnJump")->value.IsPressed());
    log.entries.clear();

    Step();
    EXPECT_TRUE(log.entries.empty()) << "a held button says nothing new";

    inject.ReleaseKey(Key::Space);
    Step();
    ASSERT_EQ(log.Names(), std::vector<std::string>{"OnJump"});
    EXPECT_FALSE(log.Last("OnJump")->value.IsPressed());
}

TEST_F(PlayerInputTest, AValueSendsEveryChangeAndZeroAtTheEnd) {
    AddPlayer();
    inject.PressKey(Key::W);
    Step();
    EXPECT_EQ(log.Last("OnMove")->value.Get<glm::vec2>(), glm::vec2(0.0f, 1.0f));
    inject.PressKey(Key::D);
    Step();
    // The diagonal is (1, 1) and not about (0.71, 0.71), so the table's movement keys are combined
    // without normalising.
    EXPECT_EQ(log.Last("OnMove")->value.Get<glm::vec2>(), glm::vec2(1.0f, 1.0f));
    inject.ReleaseKey(Key::W);
    inject.ReleaseKey(Key::D);
    Step();
    EXPECT_EQ(log.Last("OnMove")->value.Get<glm::vec2>(), glm::vec2(0.0f));
}

TEST_F(PlayerInputTest, MessagesReachOnlyTheComponentsOfItsOwnObject) {
    GameObject& other = engine.scene().CreateObject("Other");
    MessageLog& elsewhere = other.AddComponent<MessageLog>();
    // A second receiver on the player's own object, to show that a message goes to each of them
    // and not just to the first.
    MessageLog& second = object.AddComponent<MessageLog>();
    AddPlayer();
    inject.PressKey(Key::Escape);
    Step();
    EXPECT_NE(log.Last("OnPause"), nullptr);
    EXPECT_NE(second.Last("OnPause"), nullptr);
    EXPECT_TRUE(elsewhere.entries.empty());
}

TEST_F(PlayerInputTest, TheInitialSchemeIsTheDefaultOrThatOfTheFirstConnectedDevice) {
    AddPlayer("Gamepad");
    EXPECT_EQ(player.CurrentControlScheme(), "Gamepad");
    // The mask limits the actions to bindings of this scheme, so it has to change together with
    // the scheme.
    EXPECT_EQ(player.Actions()->BindingMask(), std::optional<std::string>("Gamepad"));
    AddPlayer("");
    // With no default the connected devices decide, and the keyboard and mouse are there from the
    // start.
    EXPECT_EQ(player.CurrentControlScheme(), "KeyboardMouse");
}

TEST_F(PlayerInputTest, AnUnknownDefaultSchemeIsReportedAndTheDevicesDecide) {
    LogCapture capture;
    AddPlayer("Joystick");
    EXPECT_EQ(player.CurrentControlScheme(), "KeyboardMouse");
    ASSERT_FALSE(capture.Records().empty());
    // The fallback must not be silent: the last log record has to contain the name that was not
    // found.
    EXPECT_NE(capture.Records().back().message.find("Joystick"), std::string::npos);
}

TEST_F(PlayerInputTest, TheSchemeFollowsTheDeviceUsedAndItsInputCountsAtOnce) {
    AddPlayer();
    Gamepad& pad = input.Devices().AddGamepad(GamepadKind::Xbox);
    Step();
    EXPECT_EQ(player.CurrentControlScheme(), "KeyboardMouse") << "connecting is not using";

    inject.SetButton(pad, GamepadButton::South, true);
    Step();
    EXPECT_EQ(player.CurrentControlScheme(), "Gamepad");
    // The press that causes the switch is not swallowed: the scheme changes early enough in the
    // frame for the same press to reach the pad's binding.
    ASSERT_NE(log.Last("OnJump"), nullptr);
    EXPECT_TRUE(log.Last("OnJump")->value.IsPressed());

    // Under the pad's scheme the keyboard binding is masked until the keyboard is used, and
    // that use switches back in the same frame.
    inject.SetButton(pad, GamepadButton::South, false);
    inject.PressKey(Key::W);
    Step();
    EXPECT_EQ(player.CurrentControlScheme(), "KeyboardMouse");
    EXPECT_EQ(log.Last("OnMove")->value.Get<glm::vec2>(), glm::vec2(0.0f, 1.0f));
}

TEST_F(PlayerInputTest, NeverAutoSwitchKeepsTheSchemeAndMasksTheOtherDevices) {
    AddPlayer();
    player.neverAutoSwitchControlSchemes = true;
    Gamepad& pad = input.Devices().AddGamepad();
    inject.SetStick(pad, false, {1.0f, 0.0f});
    Step();
    EXPECT_EQ(player.CurrentControlScheme(), "KeyboardMouse");
    // No OnMove at all, not even a zero one: the stick's binding is masked under the keyboard
    // scheme.
    EXPECT_EQ(log.Last("OnMove"), nullptr);

    // Switched on again at run time, the next use of the pad switches.
    player.neverAutoSwitchControlSchemes = false;
    // A different direction from before, so the stick reports fresh use after the flag is cleared.
    inject.SetStick(pad, false, {0.0f, 1.0f});
    Step();
    EXPECT_EQ(player.CurrentControlScheme(), "Gamepad");
    EXPECT_EQ(log.Last("OnMove")->value.Get<glm::vec2>(), glm::vec2(0.0f, 1.0f));
}

TEST_F(PlayerInputTest, ATouchLeavesTheSchemeAlone) {
    AddPlayer("Gamepad");
    inject.TouchDown(1, {10.0f, 10.0f});
    Step();
    EXPECT_EQ(player.CurrentControlScheme(), "Gamepad");
}

TEST_F(PlayerInputTest, AnExplicitSwitchNeedsAKnownScheme) {
    AddPlayer();
    // The lookup ignores case, but the current scheme is then reported with the table's own
    // spelling.
    EXPECT_TRUE(player.SwitchCurrentControlScheme("gamepad"));
    EXPECT_EQ(player.CurrentControlScheme(), "Gamepad");
    // A failed switch returns false and leaves the current scheme as it was.
    EXPECT_FALSE(player.SwitchCurrentControlScheme("Steering Wheel"));
    EXPECT_EQ(player.CurrentControlScheme(), "Gamepad");
}

TEST_F(PlayerInputTest, ASwitchedOffPlayerDisablesItsMapAndSendsNothing) {
    AddPlayer();
    inject.PressKey(Key::W);
    Step();
    InputActionMap* map = player.Actions()->FindActionMap("Player");
    ASSERT_TRUE(map->Enabled());
    // Drops the OnMove sent for W, so that whatever is logged from here on was sent after the
    // player was switched off.
    log.entries.clear();

    player.SetEnabled(false);
    EXPECT_FALSE(map->Enabled());
    inject.PressKey(Key::Space);
    Step();
    EXPECT_TRUE(log.entries.empty());

    // Back on, a key already held counts for a value action at once.
    player.SetEnabled(true);
    Step();
    // W was never released, so its value comes back without a new press. The log was empty until
    // now, which shows this message was sent after the player was switched on again.
    EXPECT_EQ(log.Last("OnMove")->value.Get<glm::vec2>(), glm::vec2(0.0f, 1.0f));
}

TEST_F(PlayerInputTest, OnlyTheDefaultMapIsEnabled) {
    AddPlayer();
    EXPECT_TRUE(player.Actions()->FindActionMap("Player")->Enabled());
    EXPECT_FALSE(player.Actions()->FindActionMap("UI")->Enabled());

    player.defaultActionMap = "Driving";
    LogCapture capture;
    AddPlayer();
    // An unknown map name leaves no current map and writes a log record. It does not throw, unlike
    // a missing table file.
    EXPECT_EQ(player.CurrentActionMap(), nullptr);
    EXPECT_FALSE(capture.Records().empty());
}

TEST_F(PlayerInputTest, AMissingTableFileIsNamedInTheError) {
    EXPECT_THROW(
        {
            try {
                player.SetActionsFromFile("/nonexistent/Korvell.inputactions.json");
            } catch (const std::runtime_error& e) {
                // The inner catch is there to check the text. It must rethrow, or EXPECT_THROW
                // would see no exception and fail.
                EXPECT_NE(std::string(e.what()).find("/nonexistent/Korvell.inputactions.json"), std::string::npos);
                throw;
            }
        },
        std::runtime_error);
}

}  // namespace
}  // namespace engine::test
