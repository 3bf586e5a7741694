/*
 * Checks the events that on-screen controls raise and where the container sends them. Button tests
 * press and release through the UI router, or call the output methods directly, and record what
 * the subscribers receive. The container test wires four controls to callbacks that append words
 * to one list, so both the target and the order of each report can be compared.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/player/FixedJoystick.h"
#include "src/player/MobileRotationTouchZone.h"
#include "src/player/UIVirtualButton.h"
#include "src/player/VirtualButtonsContainer.h"
#include "tests/engine/UI/UiFixture.h"

namespace {

// A 100-unit button at (100, 100) on a canvas of one unit per pixel.
class UIVirtualButtonTest : public engine::test::UiTest {
protected:
    UIVirtualButton& MakeButton(engine::GameObject& parent, const std::string& name, glm::vec2 at) {
        engine::GameObject& object = MakeRect(name, parent, at, {100, 100}).gameObject();
        object.AddComponent<engine::Image>();
        return object.AddComponent<UIVirtualButton>();
    }

    // Must stay declared before the button, because members are initialised in declaration order
    // and the button is created under this canvas.
    engine::Canvas& canvas = MakeCanvas();
    UIVirtualButton& button = MakeButton(canvas.gameObject(), "Button", {100, 100});
};

TEST_F(UIVirtualButtonTest, ReportsTrueOnDownFalseOnUpAndClicksOnlyWhenReleasedOverIt) {
    const struct {
        const char* name;
        glm::vec2 releaseAt;
        int clicks;
    } cases[] = {{"released over it", {150, 150}, 1}, {"released elsewhere", {600, 600}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> states;
        int clicks = 0;
        UIVirtualButton& b = MakeButton(MakeCanvas().gameObject(), c.name, {100, 100});
        b.buttonStateOutputEvent.Subscribe([&states](bool state) { states.push_back(state); });
        b.buttonClickOutputEvent.Subscribe([&clicks] { ++clicks; });
        ui.Router().Press(engine.scene(), 3, {150, 150});
        EXPECT_EQ(states, std::vector<bool>{true});
        ui.Router().Release(engine.scene(), 3, c.releaseAt);
        // The false arrives even when the release is elsewhere, so a control held down by this
        // state is let go; only the click depends on the release point.
        EXPECT_EQ(states, (std::vector<bool>{true, false}));
        EXPECT_EQ(clicks, c.clicks);
        // The next case puts its button in the same place, so this one is switched off to keep it
        // from taking that press. Its subscribers also refer to lists and counters that end with
        // this pass.
        b.gameObject().SetActive(false);
    }
}

TEST_F(UIVirtualButtonTest, TheClickCanBeRaisedByCode) {
    int clicks = 0;
    button.buttonClickOutputEvent.Subscribe([&clicks] { ++clicks; });
    button.OutputButtonClickEvent();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIVirtualButtonTest, TheContainerWiresEachControlToItsOwnCallbackAndASecondCallDoublesReports) {
    VirtualButtonsContainer& container = canvas.gameObject().AddComponent<VirtualButtonsContainer>();
    container.jumpButton = &button;
    container.pauseButton = &MakeButton(canvas.gameObject(), "Pause", {300, 100});
    engine::GameObject& stickObject = MakeRect("Joystick", canvas.gameObject(), {500, 100}, {100, 100}).gameObject();
    container.joystick = &stickObject.AddComponent<FixedJoystick>();
    engine::GameObject& zoneObject = MakeRect("LookZone", canvas.gameObject(), {640, 0}, {640, 720}).gameObject();
    zoneObject.SetActive(false);  // its own reports need a service root; only the wiring is looked at here
    container.touchZone = &zoneObject.AddComponent<MobileRotationTouchZone>();

    std::vector<std::string> heard;
    const auto construct = [&] {
        container.Construct([&heard](glm::vec2) { heard.push_back("move"); },
                            [&heard](glm::vec2) { heard.push_back("look"); },
                            [&heard](bool state) { heard.push_back(state ? "jump" : "land"); },
                            [&heard](bool state) { heard.push_back(state ? "pause" : "unpause"); });
    };
    construct();
    // Opposite values are sent to the two buttons, so the words show that the state is passed
    // through as well as which callback got it.
    button.OutputButtonStateValue(true);
    container.pauseButton->OutputButtonStateValue(false);
    container.joystick->joystickOutputEvent.Raise({1.0f, 0.0f});
    container.touchZone->touchZoneOutputEvent.Raise({0.0f, 1.0f});
    EXPECT_EQ(heard, (std::vector<std::string>{"jump", "unpause", "move", "look"}));

    heard.clear();
    // Construct adds subscriptions without removing the earlier ones, so a single report now
    // reaches the jump callback twice. Code that wants single reports must call it once per
    // container.
    construct();
    button.OutputButtonStateValue(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"jump", "jump"}));
}

}  // namespace
