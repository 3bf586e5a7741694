#pragma once

// Builds the gameplay scene from data/scenes/Gameplay.json: the GameManager first, then the
// service root and its composer.
namespace GameplayScene {

inline constexpr const char* Name = "Gameplay";

void Build();

}  // namespace GameplayScene
