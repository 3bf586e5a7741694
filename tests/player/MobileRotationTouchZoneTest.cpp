/*
 * Feeds injected touches to a look zone and compares the deltas it hands to its callback. The zone
 * settles which finger drives the look from where the first finger lands, then reports that
 * finger's movement each frame on a mobile device. The tests share one fixture: StartZone builds
 * and wires the zone, Inject writes touches, Step runs the frame that consumes them, and
 * LastReport reads the outcome. A touch down and its move get separate frames, so the choice of
 * finger comes before the movement being measured.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/SceneApi.h"
#include "tests/support/InputInjector.h"
#include "engine/Input/InputSystem.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "src/player/MobileRotationTouchZone.h"
#include "tests/core/GameFixture.h"

namespace {

// The look zone over the right half of the 1280 x 720 screen, in a gameplay run (the zone asks
// the service root whether the device is mobile) fed by injected touches.
class MobileRotationTouchZoneTest : public GameFixture {
protected:
    // The mobile flag belongs to the platform rather than to one run, so it is put back to desktop
    // or it would carry over into later tests.
    void TearDown() override {
        GameFixture::TearDown();
        engine::Platform::SetMobile(false);
    }

    // The container, inversion flags and callback are all set before the Step at the end, so the
    // zone's first frame already sees them.
    MobileRotationTouchZone& StartZone(bool mobile, bool invertX = false, bool invertY = false) {
        engine::Platform::SetMobile(mobile);
        LoadGameplay();
        engine::GameObject& canvasObject = engine::CreateGameObject("Controls");
        auto& canvas = canvasObject.AddComponent<engine::Canvas>();
        // Without scaling, canvas units equal screen pixels, so a finger moved by 10 pixels is
        // expected as a delta of exactly 10.
        canvas.scaleWithScreenSize = false;
        engine::GameObject& zoneObject = engine::CreateGameObject("LookZone", &canvasObject.transform());
        auto& rect = zoneObject.AddComponent<engine::RectTransform>();
        // With a zero sizeDelta the anchors alone fix the rectangle: x runs from 0.5 * 1280 = 640
        // to 1280, and y from 0 to 720.
        rect.anchorMin = {0.5f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.sizeDelta = {0.0f, 0.0f};
        auto& zone = zoneObject.AddComponent<MobileRotationTouchZone>();
        zone.containerRect = &rect;
        zone.invertXOutputValue = invertX;
        zone.invertYOutputValue = invertY;
        zone.Construct([this](glm::vec2 delta) { reports.push_back(delta); });
        Step();
        return zone;
    }

    // Looks the input system up on each call instead of keeping it, so tests that call NewRun
    // between cases do not hold on to one from an earlier run.
    engine::InputInjector Inject() { return engine::InputInjector(*Engine().GetSystem<engine::InputSystem>()); }

    // What the zone reported in the last frame.
    glm::vec2 LastReport() const { return reports.empty() ? glm::vec2(-999.0f) : reports.back(); }

    // Deltas in the order they were reported. StartZone does not empty it, so tests looping over
    // cases clear it themselves; while it is empty LastReport gives -999 on both axes, which
    // matches no expected delta.
    std::vector<glm::vec2> reports;
};

TEST_F(MobileRotationTouchZoneTest, TheFirstFingerInTheZoneTurnsTheCameraAndASecondFingerDoesNot) {
    StartZone(true);
    Inject().TouchDown(0, {900, 300});
    Step();
    Inject().TouchMove(0, {910, 305});
    Step();
    EXPECT_EQ(LastReport(), glm::vec2(10.0f, 5.0f));

    Inject().TouchDown(1, {300, 300});
    Step();
    // Finger 1 moves by (20, 30) while finger 0 rests, so a report of zero can only come from
    // finger 0.
    Inject().TouchMove(1, {320, 330});
    Step();
    EXPECT_EQ(LastReport(), glm::vec2(0.0f)) << "the resting first finger drives the look";
}

TEST_F(MobileRotationTouchZoneTest, AFirstFingerOutsideTheZoneLeavesTheLookToTheSecondFingerAnywhere) {
    StartZone(true);
    Inject().TouchDown(0, {200, 200});  // on the joystick
    Step();
    Inject().TouchMove(0, {230, 210});
    Step();
    EXPECT_EQ(LastReport(), glm::vec2(0.0f));

    // x = 100 lies left of the zone's edge at 640, yet this finger is accepted: only the first
    // finger's position is tested against the zone.
    Inject().TouchDown(1, {100, 600});  // outside the zone too
    Step();
    Inject().TouchMove(1, {107, 603});
    Step();
    EXPECT_EQ(LastReport(), glm::vec2(7.0f, 3.0f));
}

TEST_F(MobileRotationTouchZoneTest, ReportsEveryFrameSoTheLookStopsWhenTheFingerRests) {
    StartZone(true);
    Inject().TouchDown(0, {900, 300});
    Step();
    Inject().TouchMove(0, {920, 300});
    Step();
    // Two frames without input must add two more reports, both needed because a consumer that
    // keeps the last delta would otherwise go on turning.
    const std::size_t before = reports.size();
    Step();
    Step();
    EXPECT_EQ(reports.size(), before + 2);
    EXPECT_EQ(LastReport(), glm::vec2(0.0f));
}

TEST_F(MobileRotationTouchZoneTest, TheInversionFlagsNegateTheirAxis) {
    const struct {
        bool invertX, invertY;
        glm::vec2 expected;
    } cases[] = {{false, false, {10, 5}}, {true, false, {-10, 5}}, {false, true, {10, -5}}, {true, true, {-10, -5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.invertX) + std::to_string(c.invertY));
        NewRun();
        reports.clear();
        StartZone(true, c.invertX, c.invertY);
        Inject().TouchDown(0, {900, 300});
        Step();
        Inject().TouchMove(0, {910, 305});
        Step();
        EXPECT_EQ(LastReport(), c.expected);
    }
}

TEST_F(MobileRotationTouchZoneTest, OnADesktopTheZoneNeverReports) {
    StartZone(false);
    Inject().TouchDown(0, {900, 300});
    Step();
    Inject().TouchMove(0, {910, 305});
    Step();
    // Not even a zero delta may arrive, which is stricter than checking the last report.
    EXPECT_TRUE(reports.empty());
}

TEST_F(MobileRotationTouchZoneTest, ReEnablingStartsTheFingerChoiceOverAtTheFirstFinger) {
    MobileRotationTouchZone& zone = StartZone(true);
    Inject().TouchDown(0, {200, 200});  // outside: the second finger drives the look
    Step();
    // Switching off and on with no frame between drops the earlier choice. Finger 0 now drives the
    // look although it came down outside, so its move from (200, 200) to (230, 210) is reported as
    // (30, 10).
    zone.gameObject().SetActive(false);
    zone.gameObject().SetActive(true);
    Inject().TouchMove(0, {230, 210});  // the same finger, still down
    Step();
    EXPECT_EQ(LastReport(), glm::vec2(30.0f, 10.0f));
}

}  // namespace

namespace {

// A point is inside when 640 <= x < 1280 and 0 <= y < 720.
TEST_F(MobileRotationTouchZoneTest, TheZonesMinimumEdgesCountAsInsideAndItsMaximumEdgesAsOutside) {
    const struct {
        const char* name;
        glm::vec2 firstTouch;
        bool firstFingerLooks;
    } cases[] = {
        {"on the left edge", {640.0f, 300.0f}, true},
        {"just left of it", {639.0f, 300.0f}, false},
        {"on the bottom edge", {900.0f, 0.0f}, true},
        {"on the top edge", {900.0f, 720.0f}, false},
        {"on the right edge", {1280.0f, 300.0f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewRun();
        reports.clear();
        StartZone(true);
        Inject().TouchDown(0, c.firstTouch);
        Step();
        // The move also crosses the border: a touch at x = 640 goes to 632 and still counts, while
        // one at 1280 goes to 1272 and still does not. The position at touch down decides, not the
        // later one.
        Inject().TouchMove(0, c.firstTouch + glm::vec2(-8.0f, 4.0f));
        Step();
        EXPECT_EQ(LastReport(), c.firstFingerLooks ? glm::vec2(-8.0f, 4.0f) : glm::vec2(0.0f));
    }
}

}  // namespace
