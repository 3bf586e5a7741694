#pragma once

// Builds the menu scene from data/scenes/Menu.json: the GameManager and the service root as in
// the gameplay scene (so a run may start here), the menu's layout, and the menu run once the
// services exist.
namespace MenuScene {

inline constexpr const char* Name = "Menu";

void Build();

}  // namespace MenuScene
