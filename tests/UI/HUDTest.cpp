/*
 * Drives the HUD inside a loaded gameplay scene and reads back what it changed: panels, the global
 * time scale, the pointer lock and the player's inputs. StartGame comes before any use of the hud,
 * controller and inputs pointers, which it fills. A pause request is a flag in the inputs; the
 * next frame the controller's toggle turns it into a pause or a continue, and the HUD acts on
 * that. Toggle and HUD each keep their own state, so several tests check that the two still agree.
 * Tests that loop over cases call NewRun before each StartGame.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "tests/support/InputInjector.h"
#include "engine/Input/InputSystem.h"
#include "engine/UI/Text.h"
#include "src/Boosters/Booster.h"
#include "src/Fight/FightPanel.h"
#include "src/player/Joystick.h"
#include "src/player/UIVirtualButton.h"
#include "src/player/VirtualButtonsContainer.h"
#include "tests/UI/HudFixture.h"

namespace {

using engine::CursorLockMode;

// Resolved from the HUD's own object by Find, so it has to follow the names and nesting in the HUD
// template.
constexpr const char* ContinueButton = "PausePanel/Window/ContinueButton";

class HUDTest : public HudFixture {};

TEST_F(HUDTest, StartsWithOnlyTheCurrencyPanelShownAndTheCountersHandedToTheGameManager) {
    StartGame();
    EXPECT_TRUE(Shown("CurrencyPanel"));
    for (const char* hidden : {"PausePanel", "TrainingPanel", "FightPanel", "OnScreenControls", "clickAnimText",
                               "closeAnimText"})
        EXPECT_FALSE(Shown(hidden)) << hidden;

    // The fight panel is hidden at this point, so its reference is checked apart from its
    // visibility.
    EXPECT_TRUE(hud->fightPanel);
    EXPECT_TRUE(hud->ForceBooster());

    GameManager& gameManager = GameManager::Instance();
    EXPECT_EQ(gameManager.hud, hud);
    EXPECT_EQ(gameManager.impactForceText, hud->_impactForceText);
    EXPECT_EQ(gameManager.cupCounterText, hud->_cupCounterText);
    // 1500 must come out as "1.5K" in the HUD's own text, which shows that the manager writes to
    // the label the player sees.
    gameManager.impactForce = 1500;
    gameManager.UpdateImpactForceText();
    EXPECT_EQ(hud->_impactForceText->text, "1.5K");
    // StartGame sets the lock to None before loading, so Locked can only come from the start of
    // play.
    EXPECT_EQ(engine::Cursor::LockState(), CursorLockMode::Locked) << "play captures the pointer";
}

TEST_F(HUDTest, APauseRequestStopsTimeShowsThePanelAndFreesThePointerAndTheNextOneResumes) {
    StartGame();
    // 0.5 differs from both the paused 0 and the resumed 1, so the check after the second request
    // can tell a restored scale from one set to 1.
    Engine().time().timeScale = 0.5f;
    RequestPause();
    EXPECT_TRUE(PausePanelShown());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(engine::Cursor::LockState(), CursorLockMode::None);

    // The same request as before; the controller's toggle is what makes it a continue this time.
    RequestPause();
    EXPECT_FALSE(PausePanelShown());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "continuing runs time at 1, not at the earlier 0.5";
    EXPECT_EQ(engine::Cursor::LockState(), CursorLockMode::Locked);
}

TEST_F(HUDTest, ContinuingGivesBackThePointerStateThePauseFound) {
    const struct {
        const char* name;
        CursorLockMode before;  // what the open panel needed when the pause came
    } cases[] = {{"play", CursorLockMode::Locked}, {"a fight or a panel with buttons", CursorLockMode::None}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewRun();
        StartGame();
        // Set after StartGame, because the start of play locks the pointer itself. In the None
        // case the pause changes nothing visible, and the continue must not lock the pointer.
        engine::Cursor::SetLockState(c.before);
        RequestPause();
        EXPECT_EQ(engine::Cursor::LockState(), CursorLockMode::None);
        RequestPause();
        EXPECT_FALSE(PausePanelShown());
        EXPECT_EQ(engine::Cursor::LockState(), c.before);
    }
}

// The toggle flips on every request, even a refused one: request 1 turns it on and is refused,
// request 2 turns it off with nothing to continue, and request 3 turns it on again and pauses.
TEST_F(HUDTest, APauseRequestWhileAnotherPanelStoppedTimeIsRefusedAndOnlyTheThirdRequestPauses) {
    StartGame();
    // A time scale of 0 is all the HUD has to go by here; no other panel is really opened.
    engine::Time::SetTimeScale(0.0f);  // a shop or reward panel is open
    RequestPause();                    // the controller's toggle flips on; the HUD refuses
    EXPECT_FALSE(PausePanelShown());
    EXPECT_EQ(engine::Cursor::LockState(), CursorLockMode::Locked);

    engine::Time::SetTimeScale(1.0f);  // that panel closes
    RequestPause();                    // the toggle flips off: a continue the HUD did not pause for
    EXPECT_FALSE(PausePanelShown());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    RequestPause();
    EXPECT_TRUE(PausePanelShown());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(HUDTest, ContinueWithoutAPauseChangesNothing) {
    StartGame();
    // The panel is shown by hand, so the HUD has no pause of its own. 0.25 and Confined are values
    // that neither a pause nor a continue sets, so a stray write to either would show.
    hud->_pausePanel->SetActive(true);
    engine::Time::SetTimeScale(0.25f);
    engine::Cursor::SetLockState(CursorLockMode::Confined);

    // Raised directly, past the controller's toggle, so that only the HUD's own check can turn the
    // continue down.
    controller->OnContinue.Raise();
    EXPECT_TRUE(PausePanelShown());
    EXPECT_EQ(engine::Time::TimeScale(), 0.25f);
    EXPECT_EQ(engine::Cursor::LockState(), CursorLockMode::Confined);
}

TEST_F(HUDTest, TheContinueButtonResumesThroughTheControllersToggleLikeThePauseKey) {
    StartGame();
    RequestPause();
    ASSERT_TRUE(PausePanelShown());

    engine::InputInjector inject(*Engine().GetSystem<engine::InputSystem>());
    // Measured while the pause panel is open, since the click has to land on the visible button.
    inject.MoveMouseTo(ScreenCentre(ContinueButton));
    inject.PressMouse();
    Step();
    EXPECT_FALSE(PausePanelShown());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(inputs->pause) << "the toggle consumed the request";

    // Letting go must not raise a second request, or the next frame would pause the game again.
    inject.ReleaseMouse();
    Step();
    EXPECT_FALSE(inputs->pause);
    // Had the button closed the panel without the toggle, the toggle would still be on, this
    // request would count as a continue and the panel would stay hidden.
    RequestPause();
    EXPECT_TRUE(PausePanelShown()) << "toggle and HUD still agree";
}

TEST_F(HUDTest, SwitchingOffOrDestroyingTheHudWhilePausedRunsTimeButKeepsThePause) {
    const struct {
        const char* name;
        bool destroy;
    } cases[] = {{"disable", false}, {"destroy", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewRun();
        StartGame();
        RequestPause();
        // Held separately because the destroy case can no longer reach the panel through hud.
        engine::Ref<engine::GameObject> pausePanel = hud->_pausePanel;
        if (c.destroy) {
            hud->SetEnabled(false);
            engine::Time::SetTimeScale(0.0f);  // so only the destroy step can run time again
            engine::Destroy(*hud);
            Step();
        } else {
            hud->SetEnabled(false);
        }
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_TRUE(pausePanel->ActiveSelf()) << "the panel stays as it was";
        // Only the disabled HUD still exists to answer. Its handler works while it is switched off
        // and gives back the Locked state found at the pause.
        if (!c.destroy) {
            controller->OnContinue.Raise();  // still paused as far as the HUD knows
            EXPECT_FALSE(pausePanel->ActiveSelf());
            EXPECT_EQ(engine::Cursor::LockState(), CursorLockMode::Locked);
        }
    }
}

TEST_F(HUDTest, OnADesktopTheOnScreenControlsStayAsTheTemplateHasThem) {
    StartGame(false);
    VirtualButtonsContainer& controls = *hud->_virtualButtons;
    EXPECT_FALSE(controls.gameObject().ActiveSelf());
    EXPECT_TRUE(controls.jumpButton->buttonStateOutputEvent.Empty());
    EXPECT_TRUE(controls.pauseButton->buttonStateOutputEvent.Empty());
    EXPECT_TRUE(controls.joystick->joystickOutputEvent.Empty());
    // Exactly one listener, so that one click makes one request; two would flip the toggle twice.
    EXPECT_EQ(hud->_continueButton->buttonStateOutputEvent.Count(), 1u) << "the continue button works everywhere";
}

TEST_F(HUDTest, OnMobileTheOnScreenControlsShowAndWriteThePlayersInput) {
    StartGame(true);
    VirtualButtonsContainer& controls = *hud->_virtualButtons;
    ASSERT_TRUE(controls.gameObject().ActiveSelf());
    EXPECT_EQ(engine::Cursor::LockState(), CursorLockMode::None) << "nothing to capture on a touch screen";
    Step();  // the joystick measures itself before its first frame

    const glm::vec2 jump = ScreenCentre("OnScreenControls/JumpButton");
    // Router calls take effect at once, so the inputs are read without a frame in between.
    Router().Press(Engine().scene(), 0, jump);
    EXPECT_TRUE(inputs->jump);
    Router().Release(Engine().scene(), 0, jump);
    EXPECT_FALSE(inputs->jump);

    const glm::vec2 stick = ScreenCentre("OnScreenControls/Joystick/Background");
    Router().Press(Engine().scene(), 1, stick);
    // Pointer 1 drags 500 pixels up from the centre. The output is limited to length 1, so move
    // becomes (0, 1), and the release brings it back to zero.
    Router().Move(Engine().scene(), 1, stick + glm::vec2(0.0f, 500.0f));  // far past the rim
    EXPECT_NEAR(inputs->move.x, 0.0f, 1e-5f);
    EXPECT_NEAR(inputs->move.y, 1.0f, 1e-5f);
    Router().Release(Engine().scene(), 1, stick + glm::vec2(0.0f, 500.0f));
    EXPECT_EQ(inputs->move, glm::vec2(0.0f));

    engine::InputInjector inject(*Engine().GetSystem<engine::InputSystem>());
    // This touch goes in through the input system, so unlike the router calls above it needs a
    // frame to arrive.
    inject.TouchDown(0, ScreenCentre("OnScreenControls/PauseButton"));
    Step();
    EXPECT_TRUE(PausePanelShown()) << "the on-screen pause button pauses like the key";
}

TEST_F(HUDTest, OpeningAndClosingTheFightPanelLeavesTheCurrencyPanelShown) {
    // Closing shows the currency panel whatever its state before: the false case starts hidden and
    // still ends shown.
    for (bool currencyShownBefore : {true, false}) {
        SCOPED_TRACE(currencyShownBefore);
        NewRun();
        StartGame();
        hud->_currencyPanel->SetActive(currencyShownBefore);
        hud->OpenFightPanel();
        EXPECT_TRUE(hud->fightPanel->gameObject().ActiveSelf());
        EXPECT_FALSE(hud->_currencyPanel->ActiveSelf());
        hud->CloseFightPanel();
        EXPECT_FALSE(hud->fightPanel->gameObject().ActiveSelf());
        EXPECT_TRUE(hud->_currencyPanel->ActiveSelf());
    }
}

TEST_F(HUDTest, TheTrainingAndPausePanelsAreIndependent) {
    StartGame();
    hud->OpenTrainingPanel();
    RequestPause();
    EXPECT_TRUE(Shown("TrainingPanel"));
    RequestPause();
    EXPECT_TRUE(Shown("TrainingPanel"));
    hud->CloseTrainingPanel();
    EXPECT_FALSE(Shown("TrainingPanel"));
    EXPECT_TRUE(Shown("CurrencyPanel"));
}

TEST_F(HUDTest, TheControllerStartsWithTheSavedSensitivity) {
    // Stored before StartGame, as the controller takes the sensitivity while the game starts.
    Store("Progress", R"({"settings":{"sensitivity":3.0}})");
    StartGame();
    Step();
    const float before = controller->CameraTarget->transform().EulerAngles().y;
    inputs->look = {10.0f, 0.0f};  // a mouse delta counts as it is: 10 x 3 degrees
    Step();
    inputs->look = {0.0f, 0.0f};
    const float turned = controller->CameraTarget->transform().EulerAngles().y - before;
    // Brings the difference into 0 to 360 so that a turn past the wrap still counts: from 350 to
    // 20 gives -330, and adding 360 makes it 30.
    EXPECT_NEAR(std::fmod(turned + 360.0f, 360.0f), 30.0f, 1e-3f);
}

}  // namespace
