/*
 * Checks the references and settings that the HUD carries once a game has started, with no play on
 * top of them. It shares HudFixture with the behaviour tests, so the HUD is the gameplay scene's
 * own where there is one, and otherwise a fresh one made from the template.
 */
#include <gtest/gtest.h>

#include "src/Boosters/Booster.h"
#include "src/Fight/FightPanel.h"
#include "src/player/Joystick.h"
#include "src/player/MobileDisableAutoSwitchControls.h"
#include "src/player/MobileRotationTouchZone.h"
#include "src/player/UIVirtualButton.h"
#include "src/player/VirtualButtonsContainer.h"
#include "src/UI/SettingsView.h"
#include "src/UI/UiSlider.h"
#include "tests/UI/HudFixture.h"

namespace {

using HudPrefabTest = HudFixture;

// A reference the HUD comes to depend on needs its own row here, or its loss shows up only as a
// failure in some other test.
TEST_F(HudPrefabTest, TheTemplateSetsEveryFieldTheHudNeeds) {
    StartGame();
    // Rows for compound parts look one level deeper: the joystick counts as set only with both its
    // background and its handle, and a settings row only with its slider.
    const struct {
        const char* name;
        bool set;
    } fields[] = {
        {"_continueButton", bool(hud->_continueButton)},
        {"_pausePanel", bool(hud->_pausePanel)},
        {"_settingsView", bool(hud->_settingsView)},
        {"_settingsView._music", bool(hud->_settingsView->_music) && bool(hud->_settingsView->_music->_slider)},
        {"_settingsView._sounds", bool(hud->_settingsView->_sounds) && bool(hud->_settingsView->_sounds->_slider)},
        {"_settingsView._sensitivity",
         bool(hud->_settingsView->_sensitivity) && bool(hud->_settingsView->_sensitivity->_slider)},
        {"_virtualButtons", bool(hud->_virtualButtons)},
        {"jumpButton", bool(hud->_virtualButtons->jumpButton)},
        {"pauseButton", bool(hud->_virtualButtons->pauseButton)},
        {"joystick", bool(hud->_virtualButtons->joystick) && bool(hud->_virtualButtons->joystick->background) &&
                         bool(hud->_virtualButtons->joystick->handle)},
        {"touchZone", bool(hud->_virtualButtons->touchZone) && bool(hud->_virtualButtons->touchZone->containerRect)},
        {"_trainingPanel", bool(hud->_trainingPanel)},
        {"fightPanel", bool(hud->fightPanel)},
        {"_currencyPanel", bool(hud->_currencyPanel)},
        {"_impactForceText", bool(hud->_impactForceText)},
        {"_cupCounterText", bool(hud->_cupCounterText)},
        {"_forceBooster", bool(hud->ForceBooster())},
        {"clickAnimText", bool(hud->clickAnimText)},
        {"closeAnimText", bool(hud->closeAnimText)},
    };
    // EXPECT rather than ASSERT, so one run names each missing field instead of stopping at the
    // first.
    for (const auto& field : fields) EXPECT_TRUE(field.set) << field.name;
}

TEST_F(HudPrefabTest, TheOnScreenControlsHoldThePlayersSchemeOnlyWhereTheyShow) {
    StartGame();
    engine::GameObject& controls = hud->_virtualButtons->gameObject();
    // Looked up on the inactive object: the component has to be there already when mobile switches
    // the controls on.
    EXPECT_NE(controls.GetComponent<MobileDisableAutoSwitchControls>(), nullptr);
    EXPECT_FALSE(controls.ActiveSelf()) << "inactive in the template, so it acts only on mobile";
    // A finger dragged up looks up, as the mouse does.
    EXPECT_TRUE(hud->_virtualButtons->touchZone->invertYOutputValue);
    // Only the vertical axis is flipped; a sideways drag keeps its sign.
    EXPECT_FALSE(hud->_virtualButtons->touchZone->invertXOutputValue);
}

}  // namespace
