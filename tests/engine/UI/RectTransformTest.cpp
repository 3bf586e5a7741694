/*
 * Checks how anchors, pivot, position and size become a rectangle in screen pixels, and how screen
 * points are converted back. The tests set fields on a RectTransform and read the result at once,
 * without running a frame, so the results must follow the current fields. Nested parents, local
 * scale and canvas scale are each covered with numbers that can be worked out by hand. Expected
 * values assume a 1280 x 720 screen with y counted upwards from the bottom.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/UI/ScreenCoordinates.h"
#include "tests/engine/UI/UiFixture.h"

namespace engine {
namespace {

using test::UiTest;

// Allows a thousandth of a pixel for rounding in the float arithmetic; what names the failing
// case.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// The size is the span between the anchors on the parent plus sizeDelta. The pivot lies at
// anchoredPosition from the point that divides the anchor span in the pivot's proportion.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 pivot;
    glm::vec2 anchoredPosition;
    glm::vec2 sizeDelta;
    Rect expected;  // on the 1280 x 720 screen
};

using RectTransformLayout = UiTest;

TEST_F(RectTransformLayout, PlacesTheRectangleByAnchorsPivotPositionAndSize) {
    // In the upper right case the anchor is (1280, 720) and the inset puts the pivot at (1270,
    // 710); subtracting the size 100 x 50 gives (1170, 660). In the stretched case the size is
    // 1280 - 20 by 720 - 40, centred on the screen, which leaves margins of 10 and 20.
    const LayoutCase cases[] = {
        {"centred by default", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {590, 310, 100, 100}},
        {"lower left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {10, 20, 50, 30}},
        {"upper right corner, inset", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1170, 660, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1260, 680}},
        {"bar along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {0, 0, 1280, 80}},
        {"hanging from the top centre", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {200, 40}, {540, 660, 200, 40}},
        {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {100, 100}, {615, 285, 100, 100}},
        {"right half, stretched", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {0, 0}, {645, 0, 640, 720}},
    };
    Canvas& canvas = MakeCanvas();
    for (const LayoutCase& c : cases) {
        RectTransform& rect = MakeRect(c.name, canvas.gameObject(), {0, 0}, {0, 0});
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.anchoredPosition;
        rect.sizeDelta = c.sizeDelta;
        ExpectRect(rect.ScreenRect(), c.expected, c.name);
        EXPECT_EQ(rect.Size(), c.expected.Size()) << c.name;
        // ScreenPosition is the place of the pivot, not of a corner. For the off-centre pivot that
        // is 615 + 0.25 * 100 = 640 and 285 + 0.75 * 100 = 360, the middle of the screen.
        const glm::vec2 pivotOnScreen = c.expected.Min() + c.pivot * c.expected.Size();
        EXPECT_NEAR(rect.ScreenPosition().x, pivotOnScreen.x, 1e-3f) << c.name;
        EXPECT_NEAR(rect.ScreenPosition().y, pivotOnScreen.y, 1e-3f) << c.name;
    }
}

TEST_F(RectTransformLayout, ChildrenLayOutInsideTheirParentAndFollowItsScaleAboutItsPivot) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeRect("Panel", canvas.gameObject(), {100, 100}, {400, 200});
    RectTransform& child = MakeRect("Child", panel.gameObject(), {0, 0}, {0, 0});
    // The anchors span the panel's right half and lower half: x 300..500 and y 100..200 on screen.
    // The width is 200 - 20 = 180 around the centre 400, so the left edge is at 310.
    child.anchorMin = {0.5f, 0.0f};
    child.anchorMax = {1.0f, 0.5f};
    child.sizeDelta = {-20, 0};
    child.pivot = {0.5f, 0.5f};
    ExpectRect(child.ScreenRect(), {310, 100, 180, 100}, "inside the panel");

    // The child's left edge is 210 from the panel's pivot at x = 100, so doubling puts it at 100 +
    // 420 = 520 with width 360. Its lower edge is level with the pivot and stays at 100 while the
    // height halves to 50.
    panel.transform().SetLocalScale({2.0f, 0.5f, 1.0f});  // the panel's pivot is its lower left corner
    ExpectRect(panel.ScreenRect(), {100, 100, 800, 100}, "scaled panel");
    ExpectRect(child.ScreenRect(), {520, 100, 360, 50}, "child of the scaled panel");
    EXPECT_EQ(child.Size(), glm::vec2(180, 100)) << "sizes stay in the child's own units";
}

TEST_F(RectTransformLayout, AnObjectWithoutARectangleFillsItsParent) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeRect("Panel", canvas.gameObject(), {100, 100}, {400, 200});
    // The group has no RectTransform, so the child must take the panel's rectangle as its parent:
    // 100 + 10 = 110.
    GameObject& group = engine.scene().CreateObject("Group", &panel.transform());
    RectTransform& child = MakeRect("Child", group, {10, 10}, {20, 20});
    ExpectRect(child.ScreenRect(), {110, 110, 20, 20}, "through a plain group");
}

TEST_F(RectTransformLayout, OutsideACanvasTheScreenIsTheParentAtOnePixelPerUnit) {
    // Created without a parent, so there is no canvas above it to supply a size or a scale.
    GameObject& object = engine.scene().CreateObject("Loose");
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.Stretch();
    ExpectRect(rect.ScreenRect(), {0, 0, 1280, 720}, "stretched over the screen");
}

TEST_F(RectTransformLayout, OffsetsMoveOneCornerAndKeepTheOther) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rect = MakeRect("Rect", canvas.gameObject(), {100, 100}, {200, 100});
    rect.pivot = {0.3f, 0.6f};
    // The new pivot lies 0.3 * 200 = 60 and 0.6 * 100 = 60 from the lower left corner at (100,
    // 100). A pivot away from the corners matters here, because each offset setter must then
    // change both size and position to hold the opposite corner still.
    rect.anchoredPosition = {160, 160};  // same place with the new pivot
    const Rect before = rect.ScreenRect();
    rect.SetOffsetMin(rect.OffsetMin() + glm::vec2(10, 20));
    ExpectRect(rect.ScreenRect(), {before.x + 10, before.y + 20, before.width - 10, before.height - 20}, "min moved");
    // The changes add up: the width goes 200 - 10 + 5 = 195 and the height 100 - 20 - 5 = 75.
    rect.SetOffsetMax(rect.OffsetMax() + glm::vec2(5, -5));
    ExpectRect(rect.ScreenRect(), {before.x + 10, before.y + 20, before.width - 5, before.height - 25}, "max moved");
}

TEST_F(RectTransformLayout, SetSizeAccountsForTheAnchorSpan) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rect = MakeRect("Rect", canvas.gameObject(), {0, 0}, {0, 0});
    rect.anchorMax = {0.5f, 0.0f};  // spans half the width
    // The anchors already span 640 pixels across, so sizeDelta supplies the other 60. They span
    // nothing vertically, so the full 50 goes into sizeDelta.
    rect.SetSize({700, 50});
    EXPECT_EQ(rect.sizeDelta, glm::vec2(60, 50));
    EXPECT_EQ(rect.Size(), glm::vec2(700, 50));
}

// A scaled canvas: 1280 x 720 against 1920 x 1080 gives two thirds of a pixel per unit.
TEST_F(RectTransformLayout, ACanvasScaleFactorScalesEveryRectangleOnScreen) {
    Canvas& canvas = MakeCanvas();
    canvas.scaleWithScreenSize = true;
    // At two thirds of a pixel per unit, 300 becomes 200 and 150 becomes 100.
    RectTransform& rect = MakeRect("Rect", canvas.gameObject(), {300, 150}, {300, 150});
    ExpectRect(rect.ScreenRect(), {200, 100, 200, 100}, "scaled");
    RectTransform& full = MakeRect("Full", canvas.gameObject(), {0, 0}, {0, 0});
    full.Stretch();
    EXPECT_NEAR(full.Size().x, 1920.0f, 1e-2f) << "the canvas is the reference size in units";
    EXPECT_NEAR(full.Size().y, 1080.0f, 1e-2f);
}

// The local point is in the rectangle's own units, measured from the pivot. A point outside still
// has a local position.
struct LocalPointCase {
    glm::vec2 screen;
    glm::vec2 local;
    bool inside;
};

TEST_F(RectTransformLayout, ScreenPointsConvertIntoTheRectanglesLocalSpaceAroundItsPivot) {
    Canvas& canvas = MakeCanvas();
    canvas.scaleWithScreenSize = true;
    // 1280 / 640 = 2, so the local point is half the pixel distance from the pivot at (240, 120).
    // For (279, 139) that gives 39 / 2 = 19.5 and 19 / 2 = 9.5.
    canvas.referenceResolution = {640, 360};  // two pixels per unit
    RectTransform& rect = MakeRect("Rect", canvas.gameObject(), {100, 50}, {40, 20});
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {120, 60};  // occupies pixels 200..280 x 100..140
    const LocalPointCase cases[] = {
        {{240, 120}, {0, 0}, true},        // the pivot
        {{200, 100}, {-20, -10}, true},    // lower left corner: minimum edges are inside
        {{280, 120}, {20, 0}, false},      // right edge: maximum edges are outside
        {{240, 140}, {0, 10}, false},      // top edge
        {{279, 139}, {19.5f, 9.5f}, true},
        {{0, 0}, {-120, -60}, false},
    };
    for (const LocalPointCase& c : cases) {
        // A value that no case expects, so a conversion that returned true without writing its
        // result would be noticed.
        glm::vec2 local{-999.0f};
        // True means that the point could be converted, not that it lies inside: (0, 0) is far
        // outside and still succeeds.
        ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(rect, c.screen, local));
        EXPECT_NEAR(local.x, c.local.x, 1e-4f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(local.y, c.local.y, 1e-4f) << c.screen.x << "," << c.screen.y;
        // Testing the converted point and testing the screen point directly must agree, also on
        // the edges.
        EXPECT_EQ(rect.LocalRect().Contains(local), c.inside) << c.screen.x << "," << c.screen.y;
        EXPECT_EQ(RectTransform::RectangleContainsScreenPoint(rect, c.screen), c.inside);
    }
}

TEST_F(RectTransformLayout, AZeroScaleLeavesTheLocalPointUnconverted) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rect = MakeRect("Rect", canvas.gameObject(), {0, 0}, {40, 20});
    // A zero scale squeezes all local x values onto one screen position, so there is no way back
    // from the screen. The call must then return false and leave the output as it was.
    rect.transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    glm::vec2 local{7.0f};
    EXPECT_FALSE(RectTransform::ScreenPointToLocalPointInRectangle(rect, {0, 0}, local));
    EXPECT_EQ(local, glm::vec2(7.0f));
}

// The flip is y = height - y with x unchanged, for example 720 - 200 = 520. Applying it twice
// gives the starting point, as the round trip checks.
TEST(ScreenCoordinates, WindowPositionsCountFromTheTopAndScreenPositionsFromTheBottom) {
    EXPECT_EQ(ScreenCoordinates::FromWindow({10, 0}, 720), glm::vec2(10, 720));
    EXPECT_EQ(ScreenCoordinates::FromWindow({10, 720}, 720), glm::vec2(10, 0));
    EXPECT_EQ(ScreenCoordinates::FromWindow({3, 200}, 720), glm::vec2(3, 520));
    EXPECT_EQ(ScreenCoordinates::ToWindow(ScreenCoordinates::FromWindow({3, 200}, 720), 720), glm::vec2(3, 200));
    Screen::SetSize(800, 600);
    EXPECT_EQ(ScreenCoordinates::FromWindow({0, 100}), glm::vec2(0, 500)) << "defaults to the screen height";
    // The screen size is static, so it goes back to the size the other tests count on.
    Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace engine
