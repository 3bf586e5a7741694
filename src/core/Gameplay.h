#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Transform.h"
#include "src/core/IRunner.h"

class PlayerDie;
class ThirdPersonController;

// Composes the gameplay scene once the services exist.
class Gameplay : public engine::Component, public IRunner {
public:
    // Scene data.
    engine::Ref<engine::Transform> _playerSpawn;  // spawn point when no checkpoint pose is saved

    // Builds the scene's player side and restores the saved state on screen.
    void Run() override;

private:
    engine::Ref<PlayerDie> _playerDie;               // the spawned player's death handler
    engine::Ref<ThirdPersonController> _controller;  // the spawned player's controller
};
