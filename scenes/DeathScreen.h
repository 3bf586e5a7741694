#pragma once

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"

class PlayerDie;

// The overlay that shows while the player is dead: "You fell!" and a "Try again" button.
// Built from data/ui/DeathScreen.json; these bindings are the scene's, no game code restarts.
namespace DeathScreen {

// Where the overlay's path to its button is, inside the canvas.
inline constexpr const char* TryAgainButtonPath = "Shade/TryAgainButton";

// Builds the hidden overlay under `parent` and binds it to `playerDie`: OnDie shows it, the
// button calls PlayerDie::Restart, OnRestart hides it. Returns the canvas object.
engine::GameObject& Build(PlayerDie& playerDie, engine::Transform* parent);

}  // namespace DeathScreen
