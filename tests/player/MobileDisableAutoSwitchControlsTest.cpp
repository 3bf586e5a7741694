/*
 * Checks that the component sets neverAutoSwitchControlSchemes on its assigned PlayerInput in the
 * first frame its object runs active, not while hidden nor at the moment of activation.
 */
#include <gtest/gtest.h>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Input/Actions/PlayerInput.h"
#include "src/player/MobileDisableAutoSwitchControls.h"

namespace {

TEST(MobileDisableAutoSwitchControlsTest, HoldsThePlayersSchemeOnceItsObjectIsShownAndStarted) {
    engine::Engine engine;
    engine::GameObject& player = engine.scene().CreateObject("Player");
    engine::PlayerInput& playerInput = player.AddComponent<engine::PlayerInput>();
    engine::GameObject& controls = engine.scene().CreateObject("OnScreenControls");
    controls.SetActive(false);  // hidden everywhere but on mobile
    auto& holder = controls.AddComponent<MobileDisableAutoSwitchControls>();
    holder.playerInput = &playerInput;

    // This frame runs with the object inactive, so the flag staying false rules out a component
    // that acts as soon as it is added.
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(playerInput.neverAutoSwitchControlSchemes);
    controls.SetActive(true);
    EXPECT_FALSE(playerInput.neverAutoSwitchControlSchemes) << "it acts before its first frame, not on showing";
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(playerInput.neverAutoSwitchControlSchemes);
}

}  // namespace
