/*
 * Plays the gameplay scene through touches alone in most steps and checks what they lead to: the
 * input values, the camera's yaw, the character's position, the pause panel and the time scale.
 * The setup turns mobile mode on, loads the scene and lets it settle, so that a test can ask a
 * control for its place on the screen and put a finger there. A touch is injected first and takes
 * effect in a following step, so each check comes after a step. Time scale and mobile mode are
 * static settings shared with other tests, so the teardown puts both back.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/Ads/AdsSystem.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneApi.h"
#include "engine/Core/Time.h"
#include "tests/support/InputInjector.h"
#include "engine/Input/InputSystem.h"
#include "engine/Math/Mathf.h"
#include "engine/UI/RectTransform.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/Fight/FightPanel.h"
#include "src/Fight/FightZone.h"
#include "src/core/GameManager.h"
#include "engine/UI/Button.h"
#include "src/player/KorvellInputs.h"
#include "src/player/ThirdPersonController.h"
#include "src/UI/HUD.h"
#include "tests/core/GameFixture.h"

namespace {

// The real Gameplay scene on a phone, played with injected fingers only: the joystick under one
// finger, the look zone under another, the on-screen jump and pause buttons.
class MobileTouchTest : public GameFixture {
protected:
    // Mobile mode is set before the scene loads, so the scene starts up as it would on a phone.
    void SetUp() override {
        GameFixture::SetUp();
        engine::Platform::SetMobile(true);
        LoadGameplay();
        Step(10);  // the controls measure themselves; the character lands
    }

    // The pause test stops time, and a failed assertion could leave it stopped; the reset here
    // keeps the next test from starting with a time scale of 0.
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        GameFixture::TearDown();
        engine::Platform::SetMobile(false);
    }

    // Each call makes a new injector over the same input system, so a finger pressed through one
    // is moved and lifted through another. The finger's number ties the calls together.
    engine::InputInjector Inject() { return engine::InputInjector(*Engine().GetSystem<engine::InputSystem>()); }
    ThirdPersonController& Controller() const { return *GameManager::Instance().thirdPersonController; }
    KorvellInputs& Inputs() const { return *Controller().gameObject().GetComponent<KorvellInputs>(); }
    HUD& Hud() const { return *GameManager::Instance().hud; }

    // Taking the point from the control's rectangle keeps the touches on target when the layout
    // changes. The control must have been laid out already, so step once after showing a panel
    // before asking for a point on it.
    glm::vec2 Centre(const std::string& path) const {
        return FindByPath(Hud().gameObject(), path).GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }
    // Yaw wraps around, so compare two readings with DeltaAngle: from 359 to 1 degrees is a turn
    // of 2, not 358.
    float CameraYaw() const { return engine::Mathf::YawOf(Controller().CameraTarget->transform().Forward()); }
    glm::vec3 Position() const { return Controller().transform().Position(); }
    bool Paused() const { return Hud()._pausePanel->ActiveSelf(); }
};

TEST_F(MobileTouchTest, OneFingerMovesWithTheJoystickWhileASecondFingerLooks) {
    const glm::vec2 stick = Centre("OnScreenControls/Joystick/Background");
    const glm::vec3 start = Position();
    const float yawBefore = CameraYaw();

    // The first finger lands on the joystick, outside the look zone, and pushes it forward.
    Inject().TouchDown(0, stick);
    Step();
    // The finger goes 400 pixels up from the stick's centre, yet the value expected is 1: full
    // deflection is the limit, however far the finger travels.
    Inject().TouchMove(0, stick + glm::vec2(0.0f, 400.0f));
    Step();
    EXPECT_NEAR(Inputs().move.y, 1.0f, 1e-4f);

    // The second finger anywhere turns the camera, while the first keeps pushing.
    const glm::vec2 look{1000.0f, 400.0f};
    Inject().TouchDown(1, look);
    Step();
    for (int frame = 1; frame <= 20; ++frame) {
        // The offset is counted from where the finger landed, not from the last frame: 6 pixels a
        // frame for 20 frames ends at 120, the point where the finger is lifted below.
        Inject().TouchMove(1, look + glm::vec2(6.0f * static_cast<float>(frame), 0.0f));
        Step();
        EXPECT_NEAR(Inputs().move.y, 1.0f, 1e-4f) << "frame " << frame;
    }
    EXPECT_GT(std::abs(engine::Mathf::DeltaAngle(yawBefore, CameraYaw())), 1.0f) << "the second finger looked";
    Step(30);
    // The camera turned during the walk, so the heading is not checked, just the distance over the
    // ground; height is left out.
    const glm::vec3 moved = Position() - start;
    EXPECT_GT(std::hypot(moved.x, moved.z), 1.0f) << "the first finger walked";

    // Lifting both: the stick reports zero and the look rests.
    Inject().TouchUp(0, stick + glm::vec2(0.0f, 400.0f));
    Inject().TouchUp(1, look + glm::vec2(120.0f, 0.0f));
    Step(2);
    EXPECT_EQ(Inputs().move, glm::vec2(0.0f));
    // The reading is taken after the lift has been processed, so a turn still going on by itself
    // would show up in the next five frames.
    const float yawResting = CameraYaw();
    Step(5);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(yawResting, CameraYaw()), 0.0f, 1e-3f);
}

// The fight hides the on-screen controls: a stick pushed as the character walks into a fight
// is let go there, so after the fight the character stands until the stick is pushed again.
TEST_F(MobileTouchTest, AStickHeldAsAFightStartsIsLetGoAndTheCharacterStandsAfterTheFight) {
    const glm::vec2 stick = Centre("OnScreenControls/Joystick/Background");
    Inject().TouchDown(0, stick);
    Step();
    Inject().TouchMove(0, stick + glm::vec2(0.0f, 400.0f));
    Step();
    ASSERT_NEAR(Inputs().move.y, 1.0f, 1e-4f);

    engine::Transform& trigger = *engine::CurrentScene().Find("Newbie")->transform().Find("Trigger");
    // Placing the character on the trigger's x and z starts the fight without a walk there. The
    // height is set near the ground instead of taken from the trigger.
    Controller().transform().SetPosition({trigger.Position().x, 0.1f, trigger.Position().z});
    Step(5);
    ASSERT_TRUE(FightZone::IsFightRunning());
    Inject().TouchUp(0, stick + glm::vec2(0.0f, 400.0f));  // under the fight panel now
    Step(2);
    // Escape is raised on the button itself, without a finger, and the advert system is closed
    // before the next step. The assertion that the fight is over must hold first, or the standing
    // still below would say nothing about the time after it.
    Hud().fightPanel->buttonEscape->onClick.Raise();
    Engine().GetSystem<engine::AdsSystem>()->ForceClose();
    Step(2);
    ASSERT_FALSE(FightZone::IsFightRunning());

    EXPECT_EQ(Inputs().move, glm::vec2(0.0f));
    const glm::vec3 after = Position();
    // Sixty frames give a stick value left over from before the fight time to show as movement.
    Step(60);
    const glm::vec3 moved = Position() - after;
    EXPECT_LT(std::hypot(moved.x, moved.z), 0.05f) << "the character walked on by itself";
}

// Finger 0 stays down for the whole test, so the look zone already has its finger when finger 1
// lands.
TEST_F(MobileTouchTest, TheFirstFingerInTheLookZoneLooksAndASecondFingerThereDoesNot) {
    const glm::vec2 look{1000.0f, 400.0f};
    Inject().TouchDown(0, look);
    Step();
    const float before = CameraYaw();
    Inject().TouchMove(0, look + glm::vec2(60.0f, 0.0f));
    Step();
    const float afterFirst = CameraYaw();
    EXPECT_GT(std::abs(engine::Mathf::DeltaAngle(before, afterFirst)), 1.0f);

    Inject().TouchDown(1, look + glm::vec2(0.0f, -200.0f));
    Step();
    // The yaw is read after the second finger has landed, so just its drag is measured. That drag
    // is 100 pixels, longer than the 60 that had to turn the camera by more than a degree.
    const float beforeSecond = CameraYaw();
    Inject().TouchMove(1, look + glm::vec2(100.0f, -200.0f));
    Step();
    EXPECT_NEAR(engine::Mathf::DeltaAngle(beforeSecond, CameraYaw()), 0.0f, 1e-3f);
}

TEST_F(MobileTouchTest, TheJumpButtonJumpsWhileHeldAndThePauseButtonPausesAndContinueResumes) {
    Step(60);  // standing still on the ground
    ASSERT_EQ(engine::Time::TimeScale(), 1.0f);
    const float ground = Position().y;
    const glm::vec2 jump = Centre("OnScreenControls/JumpButton");
    Inject().TouchDown(0, jump);
    Step();
    // The highest point over the frames is kept, so the check does not depend on the frame in
    // which the jump peaks.
    float highest = Position().y;
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        highest = std::max(highest, Position().y);
    }
    EXPECT_GT(highest, ground + 0.3f) << "the character left the ground";
    Inject().TouchUp(0, jump);
    Step();
    EXPECT_FALSE(Inputs().jump) << "releasing the button reports false";
    Step(60);

    const glm::vec2 pause = Centre("OnScreenControls/PauseButton");
    Inject().TouchDown(0, pause);
    Step();
    // A press and its release need a step between them, so that the button sees the finger down in
    // one frame and up in a later one.
    Inject().TouchUp(0, pause);
    Step();
    EXPECT_TRUE(Paused());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    // Time is stopped from here on, so the continue button has to work while the time scale is 0.
    Step();  // the pause panel's button starts
    const glm::vec2 resume = Centre("PausePanel/Window/ContinueButton");
    Inject().TouchDown(0, resume);
    Step();
    Inject().TouchUp(0, resume);
    Step();
    EXPECT_FALSE(Paused());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace

namespace {

// No other touch comes before this one, unlike in the test above, where the jump button is touched
// first.
TEST_F(MobileTouchTest, TheVeryFirstTouchOfTheRunOnThePauseButtonPauses) {
    const glm::vec2 pause = Centre("OnScreenControls/PauseButton");
    Inject().TouchDown(0, pause);
    Step();
    // Read between press and release, this tells in the failure message whether the press reached
    // the inputs or was lost before them.
    const bool requested = Inputs().pause;
    Inject().TouchUp(0, pause);
    Step();
    EXPECT_TRUE(Paused()) << "pause input seen: " << requested;
}

}  // namespace
