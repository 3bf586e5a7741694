#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

class PlayerDie;

// Lava that rises steadily from below the last saved checkpoint, halts while the player is
// dead and starts again from below the checkpoint after a restart.
class Lava : public engine::Component {
public:
    static constexpr float Eps = 10.0f;  // how far below the saved checkpoint it starts (m)

    float _speed = 0.0f;  // scene data: rising speed (m/s)

    void Construct(PlayerDie& playerDie);
    void Update() override;
    // Leaves the player's hooks, which outlive it.
    void OnDestroy() override;

    bool IsMoving() const { return _isMoving; }

private:
    void Load();
    void StartMoving();
    void StopMoving();

    bool _isMoving = false;
    engine::Ref<PlayerDie> _playerDie;  // whose hooks it listens to
};
