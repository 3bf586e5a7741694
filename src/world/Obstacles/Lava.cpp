/*
 * Moves the lava up each frame while a flag is set, and lets the player's death and restart hooks
 * switch that flag. A restart also puts the lava back at its starting height, which is read afresh
 * from the saved progress.
 */
#include "src/world/Obstacles/Lava.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "src/core/EntryPoint.h"
#include "src/player/PlayerDie.h"

void Lava::Construct(PlayerDie& playerDie) {
    _playerDie = &playerDie;
    playerDie.OnDie.Subscribe(this, &Lava::StopMoving);
    playerDie.OnRestart.Subscribe(this, &Lava::StartMoving);
    playerDie.OnRestart.Subscribe(this, &Lava::Load);
    Load();
    _isMoving = true;
}

void Lava::Load() {
    float saved = 0.0f;
    if (EntryPoint::Instance && EntryPoint::Instance->Progress())
        saved = EntryPoint::Instance->Progress()->sessionProgress.position.Y;
    // A saved height of 25 starts it at 15; without progress it starts at -10.
    transform().SetPosition({0.0f, saved - Eps, 0.0f});
}

void Lava::StartMoving() { _isMoving = true; }

void Lava::StopMoving() { _isMoving = false; }

void Lava::Update() {
    if (_isMoving) transform().Translate({0.0f, _speed * engine::Time::DeltaTime(), 0.0f});
}

void Lava::OnDestroy() {
    // Empty if Construct never ran, and then there is nothing to unsubscribe.
    PlayerDie* playerDie = _playerDie.Get();
    if (!playerDie) return;
    playerDie->OnDie.Unsubscribe(this, &Lava::StopMoving);
    playerDie->OnRestart.Unsubscribe(this, &Lava::Load);
    playerDie->OnRestart.Unsubscribe(this, &Lava::StartMoving);
}
