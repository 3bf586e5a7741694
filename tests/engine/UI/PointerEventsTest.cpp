/*
 * Sends simulated mouse and touch input through the UI and checks which elements hear which
 * events, and in what order. Recorder elements write to a common log that TakeLog hands over, with
 * entries of the form Name.Event@pointer, where -1 is the mouse and fingers count from 0. Input
 * helpers such as Click and MouseDown also run the frames that deliver the input, while touches
 * are fed in by hand inside Frame. ButtonClicks sends the same kind of input to real Button and
 * Toggle components and counts what their listeners hear.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Platform/Cursor.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "tests/engine/UI/UiFixture.h"

namespace engine {
namespace {

using test::EventLog;
using test::PointerRecorder;
using test::UiTest;

// Two overlapping elements: Back (0..200) under Front (100..300), both 100 high at y = 0.
class PointerEvents : public UiTest {
protected:
    // Back is made before Front, and the later sibling lies on top, so Front gets the pointer
    // where they overlap, from x = 100 to 200.
    PointerEvents()
        : canvas(MakeCanvas()),
          back(MakeTarget("Back", canvas.gameObject(), {0, 0}, {200, 100})),
          front(MakeTarget("Front", canvas.gameObject(), {100, 0}, {200, 100})) {}

    // Must stay declared before back and front: members are initialised in declaration order, and
    // both elements are created under this canvas.
    Canvas& canvas;
    PointerRecorder& back;
    PointerRecorder& front;
};

TEST_F(PointerEvents, GoOnlyToTheTopmostElementUnderThePointer) {
    // x = 150 lies in both elements, 50 in Back alone and 500 in neither.
    Click({150, 50});
    EXPECT_EQ(TakeLog(), (EventLog{"Front.Down@-1", "Front.Up@-1", "Front.Click@-1"}));
    Click({50, 50});
    EXPECT_EQ(TakeLog(), (EventLog{"Back.Down@-1", "Back.Up@-1", "Back.Click@-1"}));
    Click({500, 500});
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(PointerEvents, AChildIsOnTopOfItsParentAndAHigherCanvasOnTopOfAll) {
    MakeTarget("Child", back.gameObject(), {0, 0}, {50, 50});
    Click({20, 20});
    EXPECT_EQ(TakeLog(), (EventLog{"Child.Down@-1", "Child.Up@-1", "Child.Click@-1"}));

    // The second argument ranks canvases. Both new ones cover the whole screen, so the click at
    // (150, 50) is over Upper, Lower and Front at once, and Upper must win over the fixture's
    // canvas as well.
    Canvas& upper = MakeCanvas("Upper", 5);
    Canvas& lower = MakeCanvas("Lower", -5);  // made later, still below
    MakeTarget("Upper", upper.gameObject(), {0, 0}, {1280, 720});
    MakeTarget("Lower", lower.gameObject(), {0, 0}, {1280, 720});
    Click({150, 50});
    EXPECT_EQ(TakeLog(), (EventLog{"Upper.Down@-1", "Upper.Up@-1", "Upper.Click@-1"}));
}

TEST_F(PointerEvents, AClickNeedsTheUpOverTheElementThatGotTheDown) {
    MouseDown({150, 50});
    // The release comes 100 pixels from the press, which passes the drag threshold, so BeginDrag
    // and Drag arrive although no separate move was made.
    MouseUp({50, 50});  // released over Back
    EXPECT_EQ(TakeLog(), (EventLog{"Front.Down@-1", "Front.BeginDrag@-1", "Front.Drag@-1", "Front.Up@-1",
                                   "Front.EndDrag@-1"}))
        << "up goes to the pressed element, and no one clicks";

    // Neither leaving the element nor having dragged cancels the click; what counts is where the
    // pointer is at the release. Each of the two moves gives one Drag, and releasing at the same
    // position adds none.
    MouseDown({150, 50});
    MouseMove({900, 600});
    MouseMove({150, 50});  // back over it before letting go
    MouseUp({150, 50});
    EXPECT_EQ(TakeLog(), (EventLog{"Front.Down@-1", "Front.BeginDrag@-1", "Front.Drag@-1", "Front.Drag@-1",
                                   "Front.Up@-1", "Front.Click@-1", "Front.EndDrag@-1"}));
}

TEST_F(PointerEvents, DragsGoToThePressedElementOnceThePointerPassesTheThreshold) {
    MouseDown({150, 50});
    MouseMove({155, 50});  // 5 pixels: not a drag yet
    EXPECT_EQ(TakeLog(), (EventLog{"Front.Down@-1"}));

    MouseMove({40, 50});  // over Back now
    MouseMove({30, 60});
    MouseUp({30, 60});
    EXPECT_EQ(TakeLog(), (EventLog{"Front.BeginDrag@-1", "Front.Drag@-1", "Front.Drag@-1", "Front.Up@-1",
                                   "Front.EndDrag@-1"}));
    ASSERT_EQ(front.drags.size(), 2u);
    EXPECT_EQ(front.drags[0].position, glm::vec2(40, 50));
    // The delta counts from the pointer's previous position, including moves too small to start a
    // drag: 40 - 155 = -115, where counting from the press would give -110. pressPosition keeps
    // the original 150.
    EXPECT_EQ(front.drags[0].delta, glm::vec2(-115, 0));
    EXPECT_EQ(front.drags[0].pressPosition, glm::vec2(150, 50));
    EXPECT_TRUE(front.drags[0].dragging);
    EXPECT_EQ(front.drags[1].delta, glm::vec2(-10, 10));
}

TEST_F(PointerEvents, ThePointerGoesThroughWhatIsSwitchedOffOnTop) {
    // switchOff is a plain function pointer, so the lambdas in the table cannot capture anything
    // and reach everything through the object they are given.
    struct Case {
        const char* name;
        void (*switchOff)(GameObject& front);
        EventLog expected;
    };
    // The first three cases take Front out of the hit test, so Back behind it is pressed.
    // Disabling the canvas takes away both elements, so nothing is heard.
    const Case cases[] = {
        {"object inactive", [](GameObject& o) { o.SetActive(false); }, {"Back.Down@-1"}},
        {"image disabled", [](GameObject& o) { o.GetComponent<Image>()->SetEnabled(false); }, {"Back.Down@-1"}},
        {"image not a raycast target", [](GameObject& o) { o.GetComponent<Image>()->raycastTarget = false; },
         {"Back.Down@-1"}},
        // The image still catches the pointer, and nothing above it listens.
        {"handler disabled", [](GameObject& o) { o.GetComponent<PointerRecorder>()->SetEnabled(false); }, {}},
        {"canvas disabled", [](GameObject& o) { o.transform().Parent()->gameObject().GetComponent<Canvas>()->SetEnabled(false); },
         {}},
    };
    for (const Case& c : cases) {
        // Each case gets a new pair, made in the fixture's order so that Front is on top. The
        // fixture's own pair covers the same places and is switched off so it cannot take the
        // press.
        PointerRecorder& b = MakeTarget("Back", canvas.gameObject(), {0, 0}, {200, 100});
        PointerRecorder& f = MakeTarget("Front", canvas.gameObject(), {100, 0}, {200, 100});
        back.gameObject().SetActive(false);
        front.gameObject().SetActive(false);
        c.switchOff(f.gameObject());
        MouseDown({150, 50});
        // Releases far from both elements, which ends the press before the next case. The drag and
        // up events this causes are filtered out below, since the expected lists hold presses
        // only.
        MouseUp({1000, 500});
        EventLog events = TakeLog();
        std::erase_if(events, [](const std::string& e) { return e.find(".Down@") == std::string::npos; });
        EXPECT_EQ(events, c.expected) << c.name;
        // The pair must be gone before the next case puts its own in the same place. The canvas is
        // enabled again because one case disables it.
        engine.scene().DestroyImmediate(b.gameObject());
        engine.scene().DestroyImmediate(f.gameObject());
        canvas.SetEnabled(true);
    }
}

TEST_F(PointerEvents, EventsBubbleFromALabelToTheNearestAncestorThatListens) {
    RectTransform& label = MakeRect("Label", front.gameObject(), {0, 0}, {200, 100});
    // Makes the label itself the thing that is hit. Otherwise the pointer would reach Front's
    // image directly, and the test would pass without any bubbling.
    label.gameObject().AddComponent<Text>().raycastTarget = true;
    Click({150, 50});
    EXPECT_EQ(TakeLog(), (EventLog{"Front.Down@-1", "Front.Up@-1", "Front.Click@-1"}));
}

TEST_F(PointerEvents, TwoFingersHoldTwoElementsAtOnce) {
    // The device's touch ids 7 and 8 appear in the log as pointers 0 and 1, given out in the order
    // the fingers came down.
    Frame([&] { devices.touchscreen.TouchDown(7, {50, 50}, 0.0); });
    Frame([&] { devices.touchscreen.TouchDown(8, {250, 50}, 0.1); });
    // Both fingers move in one frame, and the events come grouped by pointer: BeginDrag and Drag
    // for 0, then the same for 1.
    Frame([&] {
        devices.touchscreen.TouchMove(7, {20, 80});
        devices.touchscreen.TouchMove(8, {280, 20});
    });
    Frame([&] { devices.touchscreen.TouchUp(7, {20, 80}, 0.5); });
    // The second finger stays pointer 1 after the first has lifted, and its drag goes on
    // undisturbed.
    Frame([&] { devices.touchscreen.TouchMove(8, {290, 30}); });
    Frame([&] { devices.touchscreen.TouchUp(8, {290, 30}, 0.7); });
    EXPECT_EQ(TakeLog(), (EventLog{"Back.Down@0", "Front.Down@1", "Back.BeginDrag@0", "Back.Drag@0",
                                   "Front.BeginDrag@1", "Front.Drag@1", "Back.Up@0", "Back.Click@0", "Back.EndDrag@0",
                                   "Front.Drag@1", "Front.Up@1", "Front.Click@1", "Front.EndDrag@1"}));
    // Measured from this finger's own last position: (290, 30) - (280, 20) = (10, 10).
    EXPECT_EQ(front.drags.back().delta, glm::vec2(10, 10));
}

TEST_F(PointerEvents, ATapThatBeginsAndEndsInOneFrameIsHeldForThatFrameAndClicksAtTheNext) {
    Frame([&] {
        devices.touchscreen.TouchDown(3, {150, 50}, 0.0);
        devices.touchscreen.TouchUp(3, {150, 50}, 0.01);
    });
    // Held through the frame it happened in, so what reads a button's state each frame sees it.
    EXPECT_EQ(TakeLog(), (EventLog{"Front.Down@0"}));
    // The held release is delivered before the new touch, so pointer 0 is free again and the
    // second finger gets the same number.
    Frame([&] { devices.touchscreen.TouchDown(4, {20, 80}, 0.1); });
    EXPECT_EQ(TakeLog(), (EventLog{"Front.Up@0", "Front.Click@0", "Back.Down@0"}));
}

TEST_F(PointerEvents, ACancelledTouchReleasesWithoutAClick) {
    Frame([&] { devices.touchscreen.TouchDown(3, {150, 50}, 0.0); });
    // The finger is still over Front, so a normal lift here would have clicked.
    Frame([&] { devices.touchscreen.TouchCancel(3); });
    EXPECT_EQ(TakeLog(), (EventLog{"Front.Down@0", "Front.Up@0"}));
}

TEST_F(PointerEvents, TheMouseIsLeftAloneWhileAFingerIsDownOrThePointerIsLocked) {
    Frame([&] {
        // Only entries ending in @0 are expected, so a mouse press that got through would show up
        // as @-1.
        devices.touchscreen.TouchDown(1, {50, 50}, 0.0);
        devices.mouse.SetPosition({50, 50});  // a mouse copying the finger
        devices.mouse.SetButton(MouseButton::Left, true);
    });
    Frame([&] {
        // Finger and mouse are released in the same frame, and even then the mouse button going up
        // must not produce an event.
        devices.touchscreen.TouchUp(1, {50, 50}, 0.1);
        devices.mouse.SetButton(MouseButton::Left, false);
    });
    EXPECT_EQ(TakeLog(), (EventLog{"Back.Down@0", "Back.Up@0", "Back.Click@0"}));

    Cursor::SetLockState(CursorLockMode::Locked);
    Click({50, 50});
    // The lock state is static and outlives the test, so it is put back before later tests need
    // the mouse.
    Cursor::SetLockState(CursorLockMode::None);
    EXPECT_TRUE(TakeLog().empty());
}

// Puts one Button with an Image at x 0..100, y 0..50 and counts its onClick calls in clicks. The
// listener captures the fixture, so the count is per test.
class ButtonClicks : public UiTest {
protected:
    ButtonClicks() {
        Canvas& canvas = MakeCanvas();
        GameObject& object = MakeRect("Button", canvas.gameObject(), {0, 0}, {100, 50}).gameObject();
        object.AddComponent<Image>().sprite = "rounded";
        button = &object.AddComponent<Button>();
        button->onClick.Subscribe([this] { ++clicks; });
    }

    Button* button = nullptr;
    int clicks = 0;
};

// Every blocked state is undone before the next is tried, so each click fails for one reason
// alone. The final click shows that the button works again after all of them.
TEST_F(ButtonClicks, AClickRaisesOnClickOnceAndOnlyWhileInteractableAndShown) {
    Click({50, 25});
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    Click({50, 25});
    EXPECT_EQ(clicks, 1) << "not interactable";
    button->interactable = true;
    button->gameObject().SetActive(false);
    Click({50, 25});
    EXPECT_EQ(clicks, 1) << "hidden";
    button->gameObject().SetActive(true);
    button->SetEnabled(false);
    Click({50, 25});
    EXPECT_EQ(clicks, 1) << "disabled";
    button->SetEnabled(true);
    MouseDown({50, 25});
    // x = 500 is beyond the button's right edge at 100.
    MouseUp({500, 25});
    EXPECT_EQ(clicks, 1) << "released elsewhere";
    Click({50, 25});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonClicks, ItsImageIsTintedWhilePressedAndWhenNotInteractable) {
    EXPECT_EQ(button->image(), button->gameObject().GetComponent<Image>());
    MouseDown({50, 25});
    EXPECT_TRUE(button->IsPressed());
    // The button's image is the one picture drawn, so index 0 below is the button. The size is
    // asserted because that element is then read.
    ASSERT_EQ(ui.LastFrameStats().pictures.size(), 1u);
    EXPECT_EQ(ui.LastFrameStats().pictures[0].color, button->pressedColor);
    MouseUp({50, 25});
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(ui.LastFrameStats().pictures[0].color, glm::vec4(1.0f));
    button->interactable = false;
    // The statistics describe the last frame drawn, so a changed field shows in them only after
    // another frame.
    Frame();
    EXPECT_EQ(ui.LastFrameStats().pictures[0].color, button->disabledColor);
}

TEST_F(ButtonClicks, AToggleFlipsOnEachClickAndTellsItsListeners) {
    // The toggle occupies x 200..240, clear of the button, so its clicks do not touch the
    // fixture's counter.
    Canvas& canvas = MakeCanvas("Second", 1);
    Toggle& toggle = MakeRect("Toggle", canvas.gameObject(), {200, 0}, {40, 40}).gameObject().AddComponent<Toggle>();
    std::vector<bool> heard;
    toggle.onValueChanged.Subscribe([&](bool on) { heard.push_back(on); });
    Click({220, 20});
    Click({220, 20});
    // The second click already switched it off, so this sets the value it has and nothing is
    // heard. The click after it is ignored because the toggle is no longer interactable.
    toggle.SetIsOn(false);
    toggle.interactable = false;
    Click({220, 20});
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine
