/*
 * Plugs a virtual SDL controller into the platform and checks what arrives at the engine's gamepad
 * and at PlayerInput. Events travel from the virtual pad through the SDL event pump to the
 * backend, and the input system applies them to the devices during a Step. A pad therefore needs
 * frames to appear, to change and to go away. Machines without controller support, or where the
 * virtual pad cannot be attached, skip the tests instead of failing them.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/Input/Actions/PlayerInput.h"
#include "engine/Input/Sdl/SdlInputBackend.h"
#include "tests/support/SdlTestEvents.h"
#include "tests/support/SdlVirtualGamepad.h"
#include "engine/Platform/DataPath.h"
#include "engine/Platform/Sdl/SdlEventPump.h"
#include "tests/engine/Input/InputEngineFixture.h"

namespace engine::test {
namespace {

// The platform's controller support with a software pad, read through the pump and the SDL
// backend exactly as the game runs.
class SdlGamepadTest : public testing::Test {
protected:
    void SetUp() override {
        // The input system owns the backend from the next line on; this pointer stays valid while
        // the engine holds that system.
        backend = new SdlInputBackend();
        engine.AddSystem(std::make_unique<InputSystem>(std::unique_ptr<InputBackend>(backend)));
        // Without this link the pump's events would not reach the backend. The pump already exists
        // here, because it is added while the fixture's members are initialised.
        backend->ListenTo(pump);
        // Skipping inside SetUp also keeps the test body from running.
        if (!backend->GamepadsAvailable()) GTEST_SKIP() << "SDL game controller support cannot start here";
    }

    // Attaches a pad and runs frames until the game sees it; skips when the platform refuses.
    SdlVirtualGamepad& Attach(GamepadKind kind = GamepadKind::Generic) {
        // The new pad is created before the assignment frees the old one, so reset pad first when
        // only one should be connected.
        pad = std::make_unique<SdlVirtualGamepad>(kind);
        if (pad->Attached()) Step(2);
        return *pad;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
    }

    // The first connected pad, or null when there is none. Fetch it again after a detach, since
    // the device then leaves the list.
    const Gamepad* Pad() const {
        const auto& pads = Devices().Gamepads();
        return pads.empty() ? nullptr : pads.front().get();
    }
    const InputDevices& Devices() const { return engine.GetSystem<InputSystem>()->Devices(); }

    Engine engine;
    SdlEventPump& pump = engine.AddSystem(std::make_unique<SdlEventPump>());
    SdlInputBackend* backend = nullptr;
    // Declared last and so destroyed first: the virtual pad is gone before the engine and its
    // systems are torn down.
    std::unique_ptr<SdlVirtualGamepad> pad;
};

// A macro because GTEST_SKIP and ASSERT_NE return from the function they stand in, and that has to
// be the test itself. It expands to several statements, so do not put it under an if or a loop
// without braces.
#define ATTACH_OR_SKIP(kind)                                                          \
    Attach(kind);                                                                     \
    if (!pad->Attached()) GTEST_SKIP() << "no virtual pad: " << pad->Error();         \
    ASSERT_NE(Pad(), nullptr) << "the attached pad never reached the input devices"

TEST_F(SdlGamepadTest, APadConnectsWithItsFamilyAndGoesWhenDetached) {
    const struct {
        GamepadKind attached;
        GamepadKind seen;
    } cases[] = {
        {GamepadKind::Xbox, GamepadKind::Xbox},
        {GamepadKind::PlayStation, GamepadKind::PlayStation},
        {GamepadKind::Generic, GamepadKind::Generic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.attached));
        ATTACH_OR_SKIP(c.attached);
        EXPECT_EQ(Pad()->Kind(), c.seen);
        EXPECT_EQ(backend->OpenGamepadCount(), 1);
        // Detaches the pad by destroying it. The backend must then close its handle as well as
        // drop the device, and the open count checks that.
        pad.reset();
        Step(2);
        EXPECT_EQ(Pad(), nullptr);
        EXPECT_EQ(backend->OpenGamepadCount(), 0);
    }
}

TEST_F(SdlGamepadTest, SticksAreNormalisedWithYUpAndTriggersRunFromZeroToOne) {
    ATTACH_OR_SKIP(GamepadKind::Xbox);
    EXPECT_EQ(Pad()->LeftTrigger(), 0.0f);
    pad->SetAxis("leftx", 32767);
    // SDL's y axis grows downwards, so the lowest raw value must read as +1 after the flip. Raw
    // 16384 on the other stick is about half of the range and reads close to -0.5, hence the
    // tolerance there.
    pad->SetAxis("lefty", -32768);  // pushed away from the player
    pad->SetAxis("rightx", -32768);
    pad->SetAxis("righty", 16384);
    pad->SetAxis("righttrigger", 32767);
    Step();
    EXPECT_FLOAT_EQ(Pad()->LeftStick().x, 1.0f);
    EXPECT_FLOAT_EQ(Pad()->LeftStick().y, 1.0f);
    EXPECT_FLOAT_EQ(Pad()->RightStick().x, -1.0f);
    EXPECT_NEAR(Pad()->RightStick().y, -0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(Pad()->RightTrigger(), 1.0f);
    EXPECT_EQ(Pad()->LeftTrigger(), 0.0f);
}

TEST_F(SdlGamepadTest, ButtonsArriveByTheirPlaceOnThePad) {
    ATTACH_OR_SKIP(GamepadKind::Xbox);
    // The virtual pad's names are SDL's button names, while the engine names the face buttons by
    // position: "a" is the bottom one, South.
    const struct {
        const char* name;
        GamepadButton button;
    } cases[] = {
        {"a", GamepadButton::South},         {"b", GamepadButton::East},
        {"x", GamepadButton::West},          {"y", GamepadButton::North},
        {"start", GamepadButton::Start},     {"back", GamepadButton::Select},
        {"leftshoulder", GamepadButton::LeftShoulder}, {"rightshoulder", GamepadButton::RightShoulder},
        {"leftstick", GamepadButton::LeftStickPress},  {"rightstick", GamepadButton::RightStickPress},
        {"dpup", GamepadButton::DpadUp},     {"dpdown", GamepadButton::DpadDown},
        {"dpleft", GamepadButton::DpadLeft}, {"dpright", GamepadButton::DpadRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stops the test if the virtual pad does not take the name, as the checks below would then
        // mean nothing.
        ASSERT_TRUE(pad->SetButton(c.name, true));
        Step();
        EXPECT_TRUE(Pad()->WasPressedThisFrame(c.button));
        pad->SetButton(c.name, false);
        Step();
        EXPECT_TRUE(Pad()->WasReleasedThisFrame(c.button));
    }
}

TEST_F(SdlGamepadTest, ThePlayersSchemeFollowsThePadAndTheKeyboard) {
    GameObject& player = engine.scene().CreateObject("Player");
    auto& playerInput = player.AddComponent<PlayerInput>();
    playerInput.defaultControlScheme = "KeyboardMouse";
    playerInput.SetActionsFromFile(DataPath::Resolve("input/Korvell.inputactions.json"));
    auto& log = player.AddComponent<MessageLog>();
    ATTACH_OR_SKIP(GamepadKind::Xbox);
    // Attaching has already run two frames, so this shows that connecting a pad does not switch
    // the scheme by itself.
    EXPECT_EQ(playerInput.CurrentControlScheme(), "KeyboardMouse");

    pad->SetAxis("leftx", 32767);
    Step();
    EXPECT_EQ(playerInput.CurrentControlScheme(), "Gamepad");
    ASSERT_NE(log.Last("OnMove"), nullptr);
    EXPECT_FLOAT_EQ(log.Last("OnMove")->value.Get<glm::vec2>().x, 1.0f);

    // Centring the stick sends a final zero move and leaves the pad idle, so the key that follows
    // is the only device in use.
    pad->SetAxis("leftx", 0);
    Step();
    EXPECT_EQ(log.Last("OnMove")->value.Get<glm::vec2>(), glm::vec2(0.0f));
    // Goes straight to the backend instead of through the pump, and is applied in the next Step
    // like the pad's events.
    ASSERT_TRUE(SdlTestEvents::Key(*backend, "W", true));
    Step();
    EXPECT_EQ(playerInput.CurrentControlScheme(), "KeyboardMouse");
    EXPECT_EQ(log.Last("OnMove")->value.Get<glm::vec2>(), glm::vec2(0.0f, 1.0f));
}

}  // namespace
}  // namespace engine::test
