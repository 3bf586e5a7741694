/*
 * Checks how canvases turn layout into screen pixels. Screen canvases are tested for their scale
 * factor and for nesting; world canvases are tested through a simple projection function that the
 * fixture installs, with results short enough to work out by hand. The world tests move or
 * reconfigure the canvas, run a frame, and then read the frame's statistics and pointer hits,
 * which must agree on whether the label is there. The last tests remove the function to reach the
 * cameras behind it.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/UI/CanvasWalker.h"
#include "engine/UI/Text.h"
#include "tests/engine/UI/UiFixture.h"

namespace engine {
namespace {

using test::UiTest;

struct ScaleCase {
    glm::vec2 screen;
    float match;
    float expected;
};

using CanvasScale = UiTest;

TEST_F(CanvasScale, BlendsTheWidthAndHeightRatiosLogarithmically) {
    // The first row shows the size that scales to 1. Against it, 1920 x 540 has ratios 1 and 0.5,
    // with base-2 logarithms 0 and -1; halfway is -0.5, and 2 to that power is about 0.707, where
    // a plain average would give 0.75. In the last row the logarithms -1 and 1 cancel out to a
    // factor of 1.
    const ScaleCase cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},
        {{1280, 720}, 0.5f, 2.0f / 3.0f},
        {{3840, 2160}, 0.0f, 2.0f},
        {{1920, 540}, 0.0f, 1.0f},               // width only
        {{1920, 540}, 1.0f, 0.5f},               // height only
        {{1920, 540}, 0.5f, std::sqrt(0.5f)},    // halfway between the logarithms
        {{960, 2160}, 0.5f, 1.0f},               // half as wide, twice as tall
    };
    Canvas& canvas = MakeCanvas();
    canvas.scaleWithScreenSize = true;
    for (const ScaleCase& c : cases) {
        // The same canvas serves all rows, so the factor must follow later changes to the match
        // and the screen size.
        canvas.matchWidthOrHeight = c.match;
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        EXPECT_NEAR(canvas.ScaleFactor(), c.expected, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST_F(CanvasScale, AConstantCanvasAndAWorldCanvasIgnoreTheScreenSize) {
    Canvas& canvas = MakeCanvas();
    canvas.scaleWithScreenSize = false;
    canvas.constantScaleFactor = 1.5f;
    EXPECT_EQ(canvas.ScaleFactor(), 1.5f);
    // The constant factor of 1.5 is still set, so the result of 1 shows that world space ignores
    // it too.
    canvas.renderMode = RenderMode::WorldSpace;
    EXPECT_EQ(canvas.ScaleFactor(), 1.0f);
}

TEST_F(CanvasScale, ACanvasInsideAnotherIsJustARectangle) {
    Canvas& outer = MakeCanvas("Outer");
    RectTransform& inner = MakeRect("Inner", outer.gameObject(), {100, 100}, {200, 100});
    Canvas& nested = inner.gameObject().AddComponent<Canvas>();
    EXPECT_TRUE(outer.IsRootCanvas());
    EXPECT_FALSE(nested.IsRootCanvas());
    // The nested canvas adds no scale or offset of its own, and the walker below doesn't list it
    // as a root.
    EXPECT_EQ(inner.ScreenRect(), (Rect{100, 100, 200, 100}));
    EXPECT_EQ(CanvasWalker::RootCanvases(engine.scene()), std::vector<Canvas*>{&outer});
}

// A camera looking along +z from the origin: 100 pixels per world unit at depth 1, shrinking
// with depth; z of the result is the depth.
glm::vec3 PinholeCamera(glm::vec3 world) {
    // A point in the camera's own plane has no projection; this also avoids dividing by zero.
    if (world.z == 0.0f) return {0, 0, 0};
    // The fixture's label at (1, 0, 2) lands at x = 640 + 100 * 1 / 2 = 690, y = 360, depth 2. A
    // point behind the camera keeps its negative depth.
    return {640.0f + 100.0f * world.x / world.z, 360.0f + 100.0f * world.y / world.z, world.z};
}

class WorldCanvas : public UiTest {
protected:
    WorldCanvas() {
        ui.worldToScreen = PinholeCamera;
        GameObject& object = engine.scene().CreateObject("Label");
        canvas = &object.AddComponent<Canvas>();
        canvas->renderMode = RenderMode::WorldSpace;
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.sizeDelta = {200, 100};
        object.transform().SetLocalScale(glm::vec3(0.01f));  // 2 x 1 world units
        object.transform().SetPosition({1.0f, 0.0f, 2.0f});
        // The zero position and size don't matter, because Stretch makes the text fill the canvas
        // rectangle.
        label = &MakeRect("Text", object, {0, 0}, {0, 0});
        label->Stretch();
        label->gameObject().AddComponent<Text>().text = "Bench";
    }

    // Both pointers refer to components of scene objects and are not owned here.
    Canvas* canvas = nullptr;
    RectTransform* label = nullptr;
};

TEST_F(WorldCanvas, IsDrawnFacingTheScreenWhereItsPositionProjects) {
    // At depth 2 a world unit is 50 pixels: the 2 x 1 label is 100 x 50 around (690, 360).
    const Rect r = label->ScreenRect();
    // The left edge is 690 - 100 / 2 = 640 and the lower y bound is 360 - 50 / 2 = 335.
    EXPECT_NEAR(r.x, 640.0f, 1e-3f);
    EXPECT_NEAR(r.y, 335.0f, 1e-3f);
    EXPECT_NEAR(r.width, 100.0f, 1e-3f);
    EXPECT_NEAR(r.height, 50.0f, 1e-3f);
    label->gameObject().GetComponent<Text>()->raycastTarget = true;
    Frame();
    ASSERT_EQ(ui.LastFrameStats().texts.size(), 1u);
    EXPECT_EQ(ui.LastFrameStats().texts[0].screenRect, r);
    EXPECT_NE(ui.RaycastTopmost({690, 360}), nullptr) << "the label's canvas catches the pointer";
}

TEST_F(WorldCanvas, AnOwnCameraFunctionWinsOverTheUiSystems) {
    // Adding 2 to z puts the label at depth 4, where a unit is 25 pixels and its 2 units span 50.
    // The shared function would still give 100.
    canvas->worldToScreen = [](glm::vec3 world) { return PinholeCamera(world + glm::vec3(0, 0, 2)); };
    EXPECT_NEAR(label->ScreenRect().width, 50.0f, 1e-3f) << "now at depth 4";
}

TEST_F(WorldCanvas, IsHiddenWhileBehindTheCamera) {
    // Dividing by a depth of -2 still gives a finite position, x = 590, so the canvas has to be
    // hidden because of its depth and not because the projection failed.
    canvas->transform().SetPosition({1.0f, 0.0f, -2.0f});
    glm::vec2 local;
    EXPECT_FALSE(RectTransform::ScreenPointToLocalPointInRectangle(*label, {640, 360}, local));
    Frame();
    EXPECT_TRUE(ui.LastFrameStats().texts.empty());
    EXPECT_EQ(ui.LastFrameStats().canvases, 0);
    EXPECT_EQ(ui.RaycastTopmost({640, 360}), nullptr);
}

TEST_F(WorldCanvas, FadesOutNearerThanItsNearFadeDistanceAndDrawsAsBeforeFarther) {
    // The label stands 2 m in front of the camera, drawn white and opaque without a fade.
    const struct {
        float fadeDistance;
        float alpha;  // 0: nothing drawn
    } cases[] = {
        {0.0f, 1.0f},                          // no fade
        {1.5f, 1.0f},                          // past 1.25 x the distance: as before
        {1.6f, 1.0f},                          // at 1.25 x the distance
        {1.8f, (2.0f - 1.8f) / (0.25f * 1.8f)},  // fading in
        {2.0f, 0.0f},                          // right at it
        {3.0f, 0.0f},                          // well inside it
    };
    // Measured before any fade distance is set, as the reference for every row that draws.
    const Rect unfaded = label->ScreenRect();
    label->gameObject().GetComponent<Text>()->raycastTarget = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fadeDistance);
        canvas->nearFadeDistance = c.fadeDistance;
        Frame();
        const UiFrameStats& stats = ui.LastFrameStats();
        if (c.alpha == 0.0f) {
            EXPECT_TRUE(stats.texts.empty());
            EXPECT_EQ(stats.canvases, 0);
            EXPECT_EQ(ui.RaycastTopmost({690, 360}), nullptr) << "a label that is not drawn takes no pointer";
            continue;
        }
        ASSERT_EQ(stats.texts.size(), 1u);
        EXPECT_EQ(stats.texts[0].screenRect, unfaded) << "fading never moves or resizes it";
        // Read from the component after the frame: if fading changed the component's own colour
        // instead of just the drawn one, the partly faded row would fail.
        const glm::vec4 colour = label->gameObject().GetComponent<Text>()->color;
        EXPECT_NEAR(stats.texts[0].color.w, colour.w * c.alpha, 1e-4f);
        EXPECT_EQ(glm::vec3(stats.texts[0].color), glm::vec3(colour));
    }
}

TEST_F(WorldCanvas, FallsBackToItsOwnCameraThenTheMainCamera) {
    // With this function cleared and none set on the canvas, the projection has to come from a
    // camera. No worldCamera is set at first, so the main camera is used.
    ui.worldToScreen = nullptr;
    GameObject& eye = engine.scene().CreateObject("Eye");
    eye.tag = "MainCamera";
    Camera& main = eye.AddComponent<Camera>();
    EXPECT_EQ(canvas->RootFrame().origin, glm::vec2(main.WorldToScreenPoint(canvas->transform().Position())));

    GameObject& other = engine.scene().CreateObject("Other");
    other.transform().SetPosition({0.0f, 0.0f, -2.0f});
    canvas->worldCamera = &other.AddComponent<Camera>();
    EXPECT_EQ(canvas->RootFrame().origin, glm::vec2(canvas->worldCamera->WorldToScreenPoint(canvas->transform().Position())));
    // Shows that the two cameras place the label differently; without that, the check above
    // couldn't tell which one was used.
    EXPECT_NE(canvas->RootFrame().origin, glm::vec2(main.WorldToScreenPoint(canvas->transform().Position())));
}

TEST_F(WorldCanvas, IsHiddenWithoutAnyCamera) {
    // This test adds no camera, so nothing is left to project the canvas with.
    ui.worldToScreen = nullptr;
    Frame();
    EXPECT_TRUE(ui.LastFrameStats().texts.empty());
}

}  // namespace
}  // namespace engine
