/*
 * Runs the game's input action table against simulated devices and checks its contents, its
 * accessors and the values and callbacks it yields. Most tests go through Frame, which opens a
 * device frame, applies the test's writes and then updates the enabled maps; action values and
 * callbacks change in that last step. The callback tests register a recorder that turns each call
 * into a string. The tests at the end build their own instances, some from small inline tables, to
 * show which gaps fail at construction and which on use.
 */
#include "src/player/PlayerInputActions.h"

#include <cmath>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Input/Devices/InputDevices.h"

namespace {

using engine::InputAction;
using engine::InputActionContext;
using engine::InputActionPhase;
using engine::Key;

// The game's table over a headless device set, one frame at a time.
class PlayerInputActionsTest : public testing::Test {
protected:
    // Enables both maps, Player and UI; a map that is not enabled is not updated by Frame.
    void SetUp() override { actions.Enable(); }

    // The writes have to sit between the two calls: BeginFrame opens the frame that movement
    // deltas belong to, and the update reads whatever state the devices hold by then. The default
    // does nothing, which gives a frame where held keys simply stay held.
    void Frame(const std::function<void()>& write = [] {}) {
        devices.BeginFrame();
        write();
        engine::InputActionMap::UpdateEnabledMaps(devices);
    }

    // Declared before the actions, so it is destroyed after them and outlives any device pointers
    // passed to SetDevices.
    engine::InputDevices devices;
    PlayerInputActions actions;
};

// Counts each operation's calls by phase.
class RecordingPlayerActions : public IPlayerActions {
public:
    // Entries such as "Jump.Started", in the order the calls arrive, so a test can compare order
    // and number at once.
    std::vector<std::string> calls;
    void OnMove(const InputActionContext& c) override { Note("Move", c); }
    void OnLook(const InputActionContext& c) override { Note("Look", c); }
    void OnJump(const InputActionContext& c) override { Note("Jump", c); }
    void OnPause(const InputActionContext& c) override { Note("Pause", c); }
    void OnFire(const InputActionContext& c) override { Note("Fire", c); }
    void OnTouch0(const InputActionContext& c) override { Note("Touch0", c); }
    void OnTouch0Delta(const InputActionContext& c) override { Note("Touch0Delta", c); }
    void OnTouch1Delta(const InputActionContext& c) override { Note("Touch1Delta", c); }
    void OnTouch(const InputActionContext& c) override { Note("Touch", c); }

private:
    void Note(const char* action, const InputActionContext& context) {
        // Indexed by the numeric value of the phase, so the names must keep the order of
        // InputActionPhase. A phase added in the enum's middle would mislabel calls, and one added
        // at its end would read past this array.
        static const char* const phases[] = {"Disabled", "Waiting", "Started", "Performed", "Canceled"};
        calls.push_back(std::string(action) + "." + phases[static_cast<int>(context.phase)]);
    }
};

TEST_F(PlayerInputActionsTest, TheFileHoldsTheTableWithUniqueGuidsAndNoInteractions) {
    const nlohmann::json table = nlohmann::json::parse(PlayerInputActions::ReadTableJson());
    EXPECT_EQ(table.at("name"), "Korvell");
    // Lower-case hexadecimal only, in groups of 8, 4, 4, 4 and 12 digits; regex_match requires the
    // whole id to fit.
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    std::set<std::string> ids;
    std::size_t idCount = 0;
    // The set drops repeated ids while the counter does not, so the two sizes agree only if no id
    // occurs twice across maps, actions and bindings.
    const auto addId = [&](const nlohmann::json& entry) {
        const std::string id = entry.at("id");
        EXPECT_TRUE(std::regex_match(id, guid)) << id;
        ids.insert(id);
        ++idCount;
    };
    for (const auto& map : table.at("maps")) {
        addId(map);
        for (const auto& action : map.at("actions")) {
            addId(action);
            EXPECT_EQ(action.at("processors"), "") << action.at("name");
            EXPECT_EQ(action.at("interactions"), "") << action.at("name");
        }
        // Only interactions have to be empty here. Processors are not checked, so a binding may
        // carry its own, unlike an action.
        for (const auto& binding : map.at("bindings")) {
            addId(binding);
            EXPECT_EQ(binding.at("interactions"), "") << binding.at("path");
        }
    }
    EXPECT_EQ(ids.size(), idCount) << "every id is used once";
    EXPECT_EQ(idCount, 83u);  // 2 maps, 19 actions, 62 bindings
    for (const auto& scheme : table.at("controlSchemes")) {
        // With both equal, a scheme's name can also serve as the binding mask that selects its
        // bindings.
        EXPECT_EQ(scheme.at("name"), scheme.at("bindingGroup"));
        for (const auto& device : scheme.at("devices")) EXPECT_FALSE(device.at("isOR").get<bool>());
    }
}

TEST_F(PlayerInputActionsTest, TheMapsListTheirActionsInOrder) {
    const std::vector<InputAction*> player = actions.Player().Get().Actions();
    // Stops the test on a size mismatch, as the loop below indexes both lists with the same i.
    ASSERT_EQ(player.size(), PlayerInputActions::PlayerActionNames.size());
    for (std::size_t i = 0; i < player.size(); ++i) EXPECT_EQ(player[i]->Name(), PlayerInputActions::PlayerActionNames[i]);
    const std::vector<InputAction*> ui = actions.UI().Get().Actions();
    ASSERT_EQ(ui.size(), PlayerInputActions::UIActionNames.size());
    for (std::size_t i = 0; i < ui.size(); ++i) EXPECT_EQ(ui[i]->Name(), PlayerInputActions::UIActionNames[i]);

    // An action is found by its map and name or by its bare name. Comparing addresses shows that
    // the accessor returns the table's own action and not a copy.
    EXPECT_EQ(&actions.Player().Touch1Delta(), actions.FindAction("Player/Touch1Delta"));
    EXPECT_EQ(&actions.UI().TrackedDeviceOrientation(), actions.FindAction("TrackedDeviceOrientation"));
    // 9 actions in the Player map and 10 in the UI map.
    EXPECT_EQ(actions.Actions().size(), 19u);
    EXPECT_EQ(actions.bindings().size(), 62u);
    EXPECT_TRUE(actions.Contains(&actions.Player().Look()));
    EXPECT_EQ(actions.Player().Jump().Type(), engine::InputActionType::Button);
    EXPECT_TRUE(actions.Player().Move().InitialStateCheck());
}

TEST_F(PlayerInputActionsTest, TheFourSchemesAreFoundByName) {
    EXPECT_EQ(actions.KeyboardMouseScheme().name, "KeyboardMouse");
    EXPECT_EQ(actions.GamepadScheme().name, "Gamepad");
    EXPECT_EQ(actions.XboxControllerScheme().name, "Xbox Controller");
    EXPECT_EQ(actions.PS4ControllerScheme().name, "PS4 Controller");
    EXPECT_EQ(actions.KeyboardMouseScheme().devices.size(), 2u);
    EXPECT_EQ(actions.GamepadScheme().devices.size(), 3u);
    // A scheme without devices is still a valid result, so callers cannot assume the list has
    // entries.
    EXPECT_TRUE(actions.XboxControllerScheme().devices.empty());
    // The accessor refers to the entry inside the table, here the second one, and not to a copy.
    EXPECT_EQ(&actions.GamepadScheme(), &actions.controlSchemes()[1]);
}

TEST_F(PlayerInputActionsTest, TwoDiagonalKeysGiveAnUnnormalisedMove) {
    Frame([&] {
        devices.keyboard.SetKey(Key::W, true);
        devices.keyboard.SetKey(Key::D, true);
    });
    const glm::vec2 move = actions.Player().Move().ReadValue<glm::vec2>();
    // Each key adds a full unit on its own axis, so the diagonal has length 1.414 instead of 1.
    // Code that needs equal speed in all directions has to limit the length itself.
    EXPECT_EQ(move, glm::vec2(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(std::sqrt(move.x * move.x + move.y * move.y), std::sqrt(2.0f));
}

TEST_F(PlayerInputActionsTest, PointerMotionReachesLookInvertedAndScaled) {
    Frame([&] { devices.mouse.AddDelta({10.0f, 10.0f}); });  // 10 right, 10 up
    const glm::vec2 look = actions.Player().Look().ReadValue<glm::vec2>();
    // The factor is 0.05 per unit of motion and only the vertical axis is inverted: 10 right gives
    // 0.5, while 10 up gives -0.5.
    EXPECT_FLOAT_EQ(look.x, 0.5f);
    EXPECT_FLOAT_EQ(look.y, -0.5f);
}

TEST_F(PlayerInputActionsTest, TheRightStickReachesLookInvertedAndScaledAfterItsDeadZone) {
    engine::Gamepad& pad = devices.AddGamepad();
    // A full deflection gives 300, with only the vertical axis inverted. The tolerance of 1 leaves
    // room for the dead zone's rescaling, while the small stick value, about 0.07 long, must come
    // out as exactly zero.
    const struct {
        glm::vec2 stick;
        glm::vec2 look;
        float tolerance;
    } cases[] = {
        {{-1.0f, 0.0f}, {-300.0f, 0.0f}, 1.0f},  // the dead zone rescales, so the rim is full scale
        {{0.0f, 1.0f}, {0.0f, -300.0f}, 1.0f},
        {{0.05f, 0.05f}, {0.0f, 0.0f}, 0.0f},  // inside the dead zone
    };
    for (const auto& c : cases) {
        Frame([&] { pad.SetRightStick(c.stick); });
        const glm::vec2 look = actions.Player().Look().ReadValue<glm::vec2>();
        EXPECT_NEAR(look.x, c.look.x, c.tolerance) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(look.y, c.look.y, c.tolerance) << c.stick.x << "," << c.stick.y;
    }
}

TEST_F(PlayerInputActionsTest, TheTouchActionsFollowTheFingers) {
    Frame([&] {
        // The fingers have ids 1 and 2, yet they feed Touch0 and Touch1Delta: the actions go by
        // the order of contact and not by the id.
        devices.touchscreen.TouchDown(1, {100.0f, 200.0f}, 0.0);
        devices.touchscreen.TouchDown(2, {500.0f, 200.0f}, 0.0);
    });
    EXPECT_EQ(actions.Player().Touch0().ReadValue<glm::vec2>(), glm::vec2(100.0f, 200.0f));
    EXPECT_TRUE(actions.Player().Touch().IsPressed());
    Frame([&] { devices.touchscreen.TouchMove(2, {510.0f, 195.0f}); });
    // From (500, 200) to (510, 195) is (10, -5). The finger that did not move reports zero in the
    // same frame.
    EXPECT_EQ(actions.Player().Touch1Delta().ReadValue<glm::vec2>(), glm::vec2(10.0f, -5.0f));
    EXPECT_EQ(actions.Player().Touch0Delta().ReadValue<glm::vec2>(), glm::vec2(0.0f));
}

TEST_F(PlayerInputActionsTest, CallbacksHearStartPerformAndCancelAndAreAddedOnce) {
    RecordingPlayerActions recorder;
    actions.Player().AddCallbacks(&recorder);
    // Registering twice must not double the calls: the press and release below yield three
    // entries, not six.
    actions.Player().AddCallbacks(&recorder);  // ignored
    actions.Player().AddCallbacks(nullptr);    // ignored
    // The press alone yields both Started and Performed in one frame; the release adds Canceled in
    // the next.
    Frame([&] { devices.keyboard.SetKey(Key::Space, true); });
    Frame([&] { devices.keyboard.SetKey(Key::Space, false); });
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Jump.Started", "Jump.Performed", "Jump.Canceled"}));

    recorder.calls.clear();
    actions.Player().RemoveCallbacks(&recorder);
    actions.Player().RemoveCallbacks(&recorder);  // not registered: ignored
    // Uses a key that has not been pressed yet, so a recorder that was still registered would hear
    // a new Pause.
    Frame([&] { devices.keyboard.SetKey(Key::Escape, true); });
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(PlayerInputActionsTest, SetCallbacksReplacesEveryRegisteredInterface) {
    RecordingPlayerActions first, second, third;
    actions.Player().AddCallbacks(&first);
    actions.Player().AddCallbacks(&second);
    // Drops both earlier interfaces and registers the new one in a single call.
    actions.Player().SetCallbacks(&third);
    Frame([&] { devices.keyboard.SetKey(Key::Escape, true); });
    EXPECT_TRUE(first.calls.empty());
    EXPECT_TRUE(second.calls.empty());
    EXPECT_EQ(third.calls, (std::vector<std::string>{"Pause.Started", "Pause.Performed"}));

    // The release that follows would add Pause.Canceled as a third entry if the old interface were
    // still registered.
    actions.Player().SetCallbacks(nullptr);
    Frame([&] { devices.keyboard.SetKey(Key::Escape, false); });
    EXPECT_EQ(third.calls.size(), 2u) << "none leaves no interface";
}

TEST_F(PlayerInputActionsTest, MapsEnableAndDisableOnTheirOwnOrTogether) {
    EXPECT_TRUE(actions.Player().enabled());
    EXPECT_TRUE(actions.UI().enabled());
    actions.UI().Disable();
    EXPECT_FALSE(actions.UI().enabled());
    EXPECT_TRUE(actions.Player().enabled());
    // Turns off the maps as a group, but it does not block them: the UI map can be enabled by
    // itself straight afterwards.
    actions.Disable();
    EXPECT_FALSE(actions.Player().enabled());
    actions.UI().Enable();
    EXPECT_TRUE(actions.UI().enabled());
}

TEST_F(PlayerInputActionsTest, TheMaskAndDevicesForwardToTheTable) {
    // With the mask set, only bindings in the Gamepad group take part, so W has no effect on Move.
    actions.SetBindingMask("Gamepad");
    EXPECT_EQ(actions.bindingMask(), std::optional<std::string>("Gamepad"));
    Frame([&] { devices.keyboard.SetKey(Key::W, true); });
    EXPECT_EQ(actions.Player().Move().ReadValue<glm::vec2>(), glm::vec2(0.0f));
    actions.SetBindingMask(std::nullopt);
    // The mask is lifted but the keyboard is now left out of the device list, so the W key that is
    // still held stays without effect.
    actions.SetDevices(std::vector<const engine::InputDevice*>{&devices.mouse});
    ASSERT_TRUE(actions.devices().has_value());
    Frame();
    EXPECT_EQ(actions.Player().Move().ReadValue<glm::vec2>(), glm::vec2(0.0f));
    // Lifting the last restriction makes Move read (0, 1) although W is not pressed again: the
    // value comes from the key's current state and not from a new press.
    actions.SetDevices(std::nullopt);
    Frame();
    EXPECT_EQ(actions.Player().Move().ReadValue<glm::vec2>(), glm::vec2(0.0f, 1.0f));

    engine::InputAction* owner = nullptr;
    // Returns the binding and also writes the action it belongs to into owner, which lets a caller
    // go from a control path to its action.
    const engine::InputBinding* binding = actions.FindBinding("<Keyboard>/escape", &owner);
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(owner, &actions.Player().Pause());
}

TEST_F(PlayerInputActionsTest, DisposeDestroysTheTable) {
    // Afterwards the asset is null and the map accessors throw logic_error, so an instance must
    // not be used for input once disposed.
    actions.Dispose();
    EXPECT_EQ(actions.asset(), nullptr);
    EXPECT_THROW(actions.Player().Move(), std::logic_error);
    EXPECT_THROW(actions.UI().Get(), std::logic_error);
    Frame();  // the disposed maps are no longer updated
}

TEST(PlayerInputActionsBuildTest, EveryInstanceOwnsItsOwnTable) {
    PlayerInputActions a, b;
    EXPECT_NE(a.asset(), b.asset());
    // Contains goes by identity, not by name: both tables have a Move action, but b's is not part
    // of a.
    EXPECT_FALSE(a.Contains(&b.Player().Move()));
}

TEST(PlayerInputActionsBuildTest, AMissingMapOrActionIsAnError) {
    const struct {
        const char* what;
        const char* json;
    } cases[] = {
        {"no UI map", R"({"name":"Korvell","maps":[{"name":"Player","actions":[
            {"name":"Move"},{"name":"Look"},{"name":"Jump"},{"name":"Pause"},{"name":"Fire"},
            {"name":"Touch0"},{"name":"Touch0Delta"},{"name":"Touch1Delta"},{"name":"Touch"}]}]})"},
        {"no Touch action", R"({"name":"Korvell","maps":[{"name":"Player","actions":[
            {"name":"Move"},{"name":"Look"},{"name":"Jump"},{"name":"Pause"},{"name":"Fire"},
            {"name":"Touch0"},{"name":"Touch0Delta"},{"name":"Touch1Delta"}]},{"name":"UI"}]})"},
        {"not JSON", "{"},
    };
    // The exception comes from the constructor, so an incomplete table is noticed when it is
    // built. Text that does not parse is reported with the same exception type as a missing map or
    // action.
    for (const auto& c : cases) EXPECT_THROW(PlayerInputActions{c.json}, engine::InputActionError) << c.what;
}

TEST(PlayerInputActionsBuildTest, AMissingSchemeIsAnErrorOnUse) {
    // Holds every required map and action but no schemes. Construction stands outside the
    // EXPECT_THROW and has to succeed; only asking for a scheme fails.
    PlayerInputActions actions(R"({"name":"Korvell","maps":[{"name":"Player","actions":[
        {"name":"Move"},{"name":"Look"},{"name":"Jump"},{"name":"Pause"},{"name":"Fire"},
        {"name":"Touch0"},{"name":"Touch0Delta"},{"name":"Touch1Delta"},{"name":"Touch"}]},
        {"name":"UI","actions":[{"name":"Navigate"},{"name":"Submit"},{"name":"Cancel"},{"name":"Point"},
        {"name":"Click"},{"name":"ScrollWheel"},{"name":"MiddleClick"},{"name":"RightClick"},
        {"name":"TrackedDevicePosition"},{"name":"TrackedDeviceOrientation"}]}]})");
    EXPECT_THROW(actions.GamepadScheme(), engine::InputActionError);
}

}  // namespace
