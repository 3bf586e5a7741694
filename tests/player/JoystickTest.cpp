/*
 * Presses, drags and releases a fixed joystick through the UI router and checks what comes out:
 * the values given to its callback, its Direction() and the position of its handle. A joystick
 * must be built and the engine stepped once before Centre() is read, because the first frame
 * changes the background's pivot and the handle's position. Pointer positions are then given as
 * pixel offsets from that centre. The callback appends to reports, which the table tests clear
 * before each case.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"
#include "src/player/FixedJoystick.h"
#include "tests/engine/UI/UiFixture.h"

namespace {

// A fixed joystick 200 units wide (radius 100) with its handle, on a canvas of a given scale.
class JoystickTest : public engine::test::UiTest {
protected:
    // The constant factor takes effect because MakeCanvas turns scaling with the screen size off.
    // At a factor of 2 the radius of 100 units spans 200 pixels.
    Joystick& MakeJoystick(float scaleFactor = 1.0f) {
        engine::Canvas& canvas = MakeCanvas();
        canvas.constantScaleFactor = scaleFactor;
        return MakeJoystickUnder(canvas.gameObject());
    }

    // Takes any parent so that a test can also build the joystick outside a canvas. The objects
    // nest as base, background, handle, and the stretched background takes its 200 x 200 size from
    // the base.
    Joystick& MakeJoystickUnder(engine::GameObject& parent) {
        engine::RectTransform& base = MakeRect("Joystick", parent, {100, 100}, {200, 200});
        engine::GameObject& backgroundObject = engine.scene().CreateObject("Background", &base.transform());
        auto& background = backgroundObject.AddComponent<engine::RectTransform>();
        background.Stretch();
        background.pivot = {0.0f, 0.0f};  // the joystick centres it before its first frame
        backgroundObject.AddComponent<engine::Image>();
        engine::GameObject& handleObject = engine.scene().CreateObject("Handle", &backgroundObject.transform());
        auto& handle = handleObject.AddComponent<engine::RectTransform>();
        handle.sizeDelta = {80, 80};
        // Starts off centre on purpose, so that a test can see the first frame move it to zero.
        handle.anchoredPosition = {30, 30};
        handleObject.AddComponent<engine::Image>();

        Joystick& joystick = base.gameObject().AddComponent<FixedJoystick>();
        // References and callback are set before the first step, since the joystick already works
        // on both rectangles then.
        joystick.background = &background;
        joystick.handle = &handle;
        joystick.Construct([this](glm::vec2 value) { reports.push_back(value); });
        return joystick;
    }

    // In screen pixels, with the canvas scale included, so offsets can be added to it directly.
    glm::vec2 Centre(const Joystick& joystick) const { return joystick.background->ScreenRect().Center(); }
    // These three go to the router directly, past the input devices. They share pointer id 0,
    // which makes them one gesture.
    void Press(glm::vec2 at) { ui.Router().Press(engine.scene(), 0, at); }
    void Drag(glm::vec2 to) { ui.Router().Move(engine.scene(), 0, to); }
    void Release(glm::vec2 at) { ui.Router().Release(engine.scene(), 0, at); }

    std::vector<glm::vec2> reports;
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// The offset is divided by the radius in pixels, then clamped to length 1. {300, 400} is 500
// pixels long, 5 radii, and is cut to (0.6, 0.8). On the canvas scaled by 2, 100 pixels are 50
// units and report 0.5.
TEST_F(JoystickTest, ReportsTheDeflectionClampedToTheUnitCircleAndMovesTheHandle) {
    const struct {
        const char* name;
        float handleRange;
        // Compared with the length of the deflection: {20, 10} has length 0.22, below 0.3, and
        // reports zero. Past the limit the value is not rescaled, so 0.4 stays 0.4.
        float deadZone;
        AxisOptions axes;
        float scaleFactor;   // screen pixels per canvas unit
        glm::vec2 offset;    // pointer from the centre (pixels)
        glm::vec2 reported;
        // Equals the reported value times the radius times handleRange: (0.6, 0.8) with a range of
        // 0.5 puts the handle at (30, 40). The range shortens the handle's travel but not the
        // report.
        glm::vec2 handle;    // the handle's anchored position (canvas units)
    } cases[] = {
        {"inside the rim", 1.0f, 0.0f, AxisOptions::Both, 1.0f, {50, -20}, {0.5f, -0.2f}, {50, -20}},
        {"beyond the rim", 1.0f, 0.0f, AxisOptions::Both, 1.0f, {300, 400}, {0.6f, 0.8f}, {60, 80}},
        {"shorter handle travel", 0.5f, 0.0f, AxisOptions::Both, 1.0f, {300, 400}, {0.6f, 0.8f}, {30, 40}},
        {"tiny deflection, no dead zone", 1.0f, 0.0f, AxisOptions::Both, 1.0f, {1, 0}, {0.01f, 0.0f}, {1, 0}},
        {"inside the dead zone", 1.0f, 0.3f, AxisOptions::Both, 1.0f, {20, 10}, {0.0f, 0.0f}, {0, 0}},
        {"past the dead zone", 1.0f, 0.3f, AxisOptions::Both, 1.0f, {40, 0}, {0.4f, 0.0f}, {40, 0}},
        {"horizontal only", 1.0f, 0.0f, AxisOptions::Horizontal, 1.0f, {30, 80}, {0.3f, 0.0f}, {30, 0}},
        {"vertical only", 1.0f, 0.0f, AxisOptions::Vertical, 1.0f, {30, 80}, {0.0f, 0.8f}, {0, 80}},
        {"scaled canvas", 1.0f, 0.0f, AxisOptions::Both, 2.0f, {100, 0}, {0.5f, 0.0f}, {50, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        Joystick& joystick = MakeJoystick(c.scaleFactor);
        joystick.handleRange = c.handleRange;
        joystick.deadZone = c.deadZone;
        joystick.axisOptions = c.axes;
        engine.Step(1.0f / 60.0f);

        const glm::vec2 centre = Centre(joystick);
        Press(centre);
        Drag(centre + c.offset);
        // Guards the back() below, which is undefined on an empty vector.
        ASSERT_FALSE(reports.empty());
        ExpectNear(reports.back(), c.reported);
        ExpectNear(joystick.Direction(), c.reported);
        ExpectNear(joystick.handle->anchoredPosition, c.handle);
        Release(centre + c.offset);
        // Each case builds its joystick in the same place. Releasing and switching off the old one
        // leaves the pointer and the spot free for the next.
        joystick.gameObject().SetActive(false);
    }
}

// One press and one release give exactly two reports. The zeros are compared exactly because they
// are assigned, not calculated.
TEST_F(JoystickTest, ReleasingReportsZeroAndCentresTheHandle) {
    Joystick& joystick = MakeJoystick();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(joystick.handle->anchoredPosition, glm::vec2(0.0f)) << "centred before the first frame";
    EXPECT_EQ(joystick.background->pivot, glm::vec2(0.5f));

    const glm::vec2 centre = Centre(joystick);
    Press(centre + glm::vec2(0, 50));
    Release(centre + glm::vec2(0, 50));
    ASSERT_EQ(reports.size(), 2u);
    ExpectNear(reports[0], {0.0f, 0.5f});
    EXPECT_EQ(reports[1], glm::vec2(0.0f));
    EXPECT_EQ(joystick.Direction(), glm::vec2(0.0f));
    EXPECT_EQ(joystick.handle->anchoredPosition, glm::vec2(0.0f));

    // No pointer is down any more, yet the reset still sends a report of its own.
    joystick.ResetJoystick();
    EXPECT_EQ(reports.size(), 3u) << "the scene can bind the reset; it reports like a release";
}

// Snapping turns each axis into -1, 0 or 1 by the angle of the stick. {10, 90} is reported as
// (0.1, 0.9) but read as (0, 1), since it leans too little sideways for x to count. The diagonal
// {60, -40} keeps both axes. With horizontal only, the 80 pixels upward are ignored and x alone
// decides.
TEST_F(JoystickTest, SnappingChangesOnlyTheReadOutNotTheReport) {
    const struct {
        const char* name;
        AxisOptions axes;
        glm::vec2 offset;
        glm::vec2 direction;  // (Horizontal, Vertical) with both snaps on
    } cases[] = {
        {"nearly straight up", AxisOptions::Both, {10, 90}, {0.0f, 1.0f}},
        {"diagonal", AxisOptions::Both, {60, -40}, {1.0f, -1.0f}},
        {"nearly sideways", AxisOptions::Both, {-90, 10}, {-1.0f, 0.0f}},
        {"horizontal only", AxisOptions::Horizontal, {-30, 80}, {-1.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        Joystick& joystick = MakeJoystick();
        joystick.axisOptions = c.axes;
        joystick.snapX = joystick.snapY = true;
        engine.Step(1.0f / 60.0f);
        const glm::vec2 centre = Centre(joystick);
        Press(centre + c.offset);
        ExpectNear(joystick.Direction(), c.direction);
        EXPECT_NE(reports.back(), c.direction) << "the report stays unsnapped";
        Release(centre);
        joystick.gameObject().SetActive(false);
    }
}

// Covers both ways in: negative values written to the fields are turned positive by the first
// step, while the setters do so at once.
TEST_F(JoystickTest, HandleRangeAndDeadZoneAreStoredAsAbsoluteValues) {
    Joystick& joystick = MakeJoystick();
    joystick.handleRange = -0.5f;  // as a scene might set them
    joystick.deadZone = -0.2f;
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(joystick.HandleRange(), 0.5f);
    EXPECT_EQ(joystick.DeadZone(), 0.2f);
    joystick.SetHandleRange(-2.0f);
    joystick.SetDeadZone(-0.1f);
    EXPECT_EQ(joystick.HandleRange(), 2.0f);
    EXPECT_EQ(joystick.DeadZone(), 0.1f);
}

TEST_F(JoystickTest, AJoystickOutsideAnyCanvasLogsAnErrorOnceAndIgnoresThePointer) {
    // Must exist before the first step, when the error is logged. It hides the fixture's event log
    // of the same name.
    engine::LogCapture log;
    engine::GameObject& loose = engine.scene().CreateObject("Loose");
    loose.AddComponent<engine::RectTransform>();
    Joystick& joystick = MakeJoystickUnder(loose);
    engine.Step(1.0f / 60.0f);
    // The second step shows that the error is not repeated each frame.
    engine.Step(1.0f / 60.0f);
    int errors = 0;
    for (const engine::LogRecord& record : log.Records())
        if (record.level == engine::LogLevel::Error && record.message == "The Joystick is not placed inside a canvas")
            ++errors;
    EXPECT_EQ(errors, 1);

    engine::PointerEventData press;
    press.position = {250, 250};
    // The handlers are called directly, so the router cannot hide a joystick that would still
    // react.
    joystick.OnPointerDown(press);
    joystick.OnDrag(press);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
