/*
 * Parses input action tables from JSON text and checks the maps, actions, bindings and control
 * schemes that come out, the lookups on them, and the messages for broken tables. FromJson either
 * returns an asset or throws InputActionError. Lookups return pointers to the asset's own actions,
 * maps and bindings, so tests compare addresses and keep the asset alive while they use the
 * results. The last test goes one step further and lets the asset read live devices.
 */
#include "engine/Input/Actions/InputActionAsset.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/Input/Devices/InputDevices.h"
#include "tests/engine/Input/SampleInputActions.h"

namespace engine {
namespace {

// Keeps the order it is given, so comparing the result checks the order of the actions as well as
// their names. The pointers must not be null.
std::vector<std::string> Names(const std::vector<InputAction*>& actions) {
    std::vector<std::string> names;
    for (const InputAction* action : actions) names.push_back(action->Name());
    return names;
}

TEST(InputActionAssetTest, TheFullTableReadsIntoItsMapsActionsBindingsAndSchemes) {
    const auto asset = InputActionAsset::FromJson(InputSamples::FullTableJson());
    EXPECT_EQ(asset->Name(), "Korvell");
    ASSERT_EQ(asset->Maps().size(), 2u);
    // With true as second argument a missing map is an InputActionError and not null, so the
    // result can be dereferenced at once.
    const InputActionMap& player = *asset->FindActionMap("Player", true);
    const InputActionMap& ui = *asset->FindActionMap("ui", true);
    EXPECT_EQ(Names(player.Actions()), (std::vector<std::string>{"Move", "Look", "Jump", "Pause", "Fire", "Touch0",
                                                                  "Touch0Delta", "Touch1Delta", "Touch"}));
    EXPECT_EQ(ui.Actions().size(), 10u);
    EXPECT_EQ(player.Bindings().size(), 24u);
    EXPECT_EQ(ui.Bindings().size(), 38u);
    // The asset's list joins those of its maps: 9 actions of Player and 10 of the other map.
    EXPECT_EQ(asset->Actions().size(), 19u);

    // A composite and its parts lie in one flat list: the composite first, with its kind and
    // parameters in the path, then the parts, each named for its role. The binding counts above
    // therefore include both.
    const InputBinding& wasd = player.Bindings()[0];
    EXPECT_TRUE(wasd.isComposite);
    EXPECT_EQ(wasd.name, "WASD");
    EXPECT_EQ(wasd.path, "2DVector(mode=1)");
    EXPECT_TRUE(player.Bindings()[1].isPartOfComposite);
    EXPECT_EQ(player.Bindings()[1].name, "up");

    // An action can be asked for as map and name joined by a slash, by its id, or by its bare name
    // as with Navigate below.
    const InputAction& move = *asset->FindAction("Player/Move", true);
    EXPECT_EQ(move.Type(), InputActionType::Value);
    EXPECT_EQ(move.ExpectedControlType(), "Vector2");
    EXPECT_TRUE(move.InitialStateCheck());
    EXPECT_EQ(asset->FindAction(move.Id()), &move);
    EXPECT_EQ(asset->FindAction("Navigate")->Type(), InputActionType::PassThrough);
    EXPECT_TRUE(asset->Contains(&move));

    ASSERT_EQ(asset->ControlSchemes().size(), 4u);
    // Indexes count from 0, so 3 is the last of the four schemes; -1 stands for no such scheme.
    EXPECT_EQ(asset->FindControlSchemeIndex("PS4 Controller"), 3);
    EXPECT_EQ(asset->FindControlSchemeIndex("Touch"), -1);
    const InputControlScheme& gamepad = asset->ControlSchemes()[1];
    EXPECT_EQ(gamepad.bindingGroup, "Gamepad");
    ASSERT_EQ(gamepad.devices.size(), 3u);
    EXPECT_EQ(gamepad.devices[1].devicePath, "<XInputController>");
    EXPECT_TRUE(gamepad.devices[1].isOptional);
}

TEST(InputActionAssetTest, MissingNamesAreNoneOrAnErrorWhenAskedFor) {
    const auto asset = InputActionAsset::FromJson(InputSamples::FullTableJson());
    EXPECT_EQ(asset->FindAction("Player/Crouch"), nullptr);
    EXPECT_EQ(asset->FindAction("UI/Move"), nullptr);  // Move is in Player, not UI
    EXPECT_EQ(asset->FindActionMap("Vehicle"), nullptr);
    EXPECT_THROW(asset->FindAction("Crouch", true), InputActionError);
    EXPECT_THROW(asset->FindActionMap("Vehicle", true), InputActionError);
    // The other asset has a map and an action with the same names as this one. Contains must go by
    // the object itself, or it would say yes here.
    InputActionAsset other;
    InputAction& foreign = other.AddMap("Player").AddAction({.name = "Move"});
    EXPECT_FALSE(asset->Contains(&foreign));
}

TEST(InputActionAssetTest, FindBindingGivesTheBindingAndItsAction) {
    const auto asset = InputActionAsset::FromJson(InputSamples::FullTableJson());
    InputAction* action = nullptr;
    const InputBinding* binding = asset->FindBinding("<Gamepad>/buttonSouth", &action);
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->groups, "Gamepad");
    EXPECT_EQ(action, asset->FindAction("Jump"));
    // The binding's id leads back to the very same binding, not to an equal one.
    EXPECT_EQ(asset->FindBinding(binding->id), binding);
    EXPECT_EQ(asset->FindBinding("<Keyboard>/q", &action), nullptr);
    // The pointer still held Jump from the first search. A failed search sets it to null, so the
    // caller is not left with the action of an earlier hit.
    EXPECT_EQ(action, nullptr);
}

TEST(InputActionAssetTest, ControlSchemesKnowTheirDevices) {
    const auto asset = InputActionAsset::FromJson(InputSamples::FullTableJson());
    InputDevices devices;
    const Gamepad& xbox = devices.AddGamepad(GamepadKind::Xbox);
    const InputControlScheme& keyboardMouse = asset->ControlSchemes()[0];
    const InputControlScheme& gamepad = asset->ControlSchemes()[1];
    EXPECT_TRUE(keyboardMouse.SupportsDevice(devices.keyboard));
    EXPECT_TRUE(keyboardMouse.SupportsDevice(devices.mouse));
    EXPECT_FALSE(keyboardMouse.SupportsDevice(xbox));
    EXPECT_TRUE(gamepad.SupportsDevice(xbox));
    EXPECT_FALSE(gamepad.SupportsDevice(devices.touchscreen));
    // A scheme without a device list supports no device; an empty list is not taken to mean that
    // anything goes.
    EXPECT_FALSE(asset->ControlSchemes()[2].SupportsDevice(xbox));  // lists no devices
}

// A one-map document whose map has the given actions and bindings.
std::string Document(const std::string& actions, const std::string& bindings) {
    // Both arguments are pasted in as they are: objects separated by commas, without the square
    // brackets. An empty string gives an empty list.
    return R"({"name":"T","maps":[{"name":"Player","id":"m1","actions":[)" + actions + R"(],"bindings":[)" +
           bindings + "]}]}";
}

TEST(InputActionAssetTest, BrokenDocumentsNameWhatIsWrong) {
    const std::string move = R"({"name":"Move","type":"Value","id":"a1"})";
    struct Case {
        std::string json;
        // A part of the expected text, enough to pin down which place the error names. Places
        // without a usable name are counted from 1, so the second binding of a map is binding #2.
        std::string message;
    };
    // The number 1e400 is well-formed but larger than a double can hold (about 1.8e308), and is
    // reported like broken JSON. Several later cases differ from a good document by one wrong
    // word, so that the message can have just one cause.
    const Case cases[] = {
        {"{\"name\":", "not valid JSON"},
        {R"({"name":"T","maps":[],"scale":1e400})", "not valid JSON"},
        {"[]", "must be an object"},
        {R"({"name":"T","maps":[{"id":"x"}]})", "input actions \"T\", map #1: has no \"name\""},
        {R"({"name":"T","maps":[{"name":"A"},{"name":"A"}]})", "map \"A\": is listed twice"},
        {Document(R"({"name":"Move","type":"Vale"})", ""), "map \"Player\", action \"Move\": unknown type \"Vale\""},
        {Document(move + "," + move, ""), "action \"Move\": id \"a1\" is already used by action \"Player/Move\""},
        {Document(R"({"name":"Move","initialStateCheck":"yes"})", ""), "\"initialStateCheck\" must be true or false"},
        {Document(R"({"name":"Move","interactions":"Hold"})", ""), "interactions are not supported"},
        {Document(move, R"({"path":"<Keyboard>/ww","action":"Move"})"),
         "binding #1 (\"<Keyboard>/ww\"): unknown control \"ww\" on <Keyboard>"},
        {Document(move, R"({"path":"<Keybaord>/w","action":"Move"})"), "unknown device layout \"<Keybaord>\""},
        {Document(move, R"({"path":"Keyboard/w","action":"Move"})"), "malformed path"},
        {Document(move, R"({"path":"<Keyboard>/w","action":"Mov"})"), "no action \"Mov\" in map \"Player\""},
        {Document(move, R"({"path":"<Keyboard>/w","action":"Move","processors":"Squash"})"),
         "unknown processor \"Squash\""},
        {Document(move, R"({"name":"up","path":"<Keyboard>/w","action":"Move","isPartOfComposite":true})"),
         "binding #1 (\"<Keyboard>/w\"): a composite part follows no composite"},
        {Document(move, R"({"path":"2DVector","action":"Move","isComposite":true},
                          {"name":"forward","path":"<Keyboard>/w","action":"Move","isPartOfComposite":true})"),
         "binding #2 (\"<Keyboard>/w\"): part \"forward\" is not one of up, down, left, right"},
        {Document(move, R"({"path":"3DVector","action":"Move","isComposite":true})"), "unknown composite \"3DVector\""},
        {R"({"name":"T","controlSchemes":[{"name":"Pad","devices":[{"isOptional":true}]}]})",
         "control scheme \"Pad\", device #1: has no \"devicePath\""},
    };
    for (const Case& c : cases) {
        try {
            InputActionAsset::FromJson(c.json);
            // Reached when no error was thrown. It records the failure and lets the loop go on, so
            // one run reports all the broken cases; an exception of another type would end the
            // test here.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const InputActionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(InputActionAssetTest, PathsOfDevicesThisEngineLacksAreAcceptedAndBindNothing) {
    // These layouts are known by name although no such device exists here, unlike the misspelt
    // <Keybaord>, which is refused. A table written for more devices therefore still loads.
    const auto asset = InputActionAsset::FromJson(Document(
        R"({"name":"Fire","type":"Button"})",
        R"({"path":"<Joystick>/trigger","action":"Fire"},{"path":"<XRController>/{PrimaryAction}","action":"Fire"},
           {"path":"<Pen>/tip","action":"Fire"})"));
    InputDevices devices;
    // The asset is enabled and a mouse button is held down, so an action that stays unpressed can
    // be put down to its bindings and not to an idle asset or a lack of input.
    asset->Enable();
    devices.mouse.SetButton(MouseButton::Left, true);
    asset->Update(devices);
    EXPECT_FALSE(asset->FindAction("Fire")->IsPressed());
}

}  // namespace
}  // namespace engine
