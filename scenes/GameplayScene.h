#pragma once

// Builds the gameplay scene from data/scenes/Gameplay.json: the GameManager first, then the
// service root and its composer.
class EntryPoint;
class GameManager;
class Gameplay;

namespace GameplayScene {

inline constexpr const char* Name = "Gameplay";

void Build();

// The scene's GameManager, configured with the values data/scenes/Gameplay.json gives it. The
// menu scene makes its own the same way, since a run that starts there keeps that one.
GameManager& CreateGameManager();

// The service root with the services it hands out (sound, advertisements) under it and the
// player and HUD templates; `gameplay` is the scene's composer, none for the menu scene.
EntryPoint& CreateServiceRoot(Gameplay* gameplay);

}  // namespace GameplayScene
